/*
 * Offers the automatic copies as rows to tap, with a button below them for picking another file.
 * The dialog restores nothing itself: either choice closes it and then calls the matching callback
 * given by the caller. Closing it by the header button or a tap outside calls neither. Both
 * callbacks are called without a check, so they must not be empty.
 */
#include "RestoreChoiceDialog.h"

#include "BackupCopyList.h"
#include "ui/kit/ContentScrollArea.h"
#include "ui/kit/DialogButtons.h"
#include "ui/kit/Theme.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

RestoreChoiceDialog::RestoreChoiceDialog(QWidget* context, const QList<AutoBackupCopies::Copy>& copies,
                                         std::function<void(const QString& path)> chosen,
                                         std::function<void()> otherFile)
    : ModalOverlay(context, 440) {
    setObjectName(QStringLiteral("restoreChoiceDialog"));
    const QString title = QStringLiteral("Восстановить из копии");
    setAccessibleName(title);
    QToolButton* closeButton = addHeader(title, 20, 40);
    connect(closeButton, &QToolButton::clicked, this, &ModalOverlay::close);
    addDivider();

    auto* caption = new QLabel(QStringLiteral("Автоматические копии:"), card());
    caption->setFont(Theme::font(15));
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::secondaryText.name()));
    caption->setContentsMargins(16, 10, 16, 4);
    cardLayout()->addWidget(caption);

    auto* scroll = new ContentScrollArea(card());
    // Choosable, so each row is a Tappable and its tap arrives below as chosen() with the path of
    // that copy.
    m_list = new BackupCopyList(true, scroll);
    scroll->setWidget(m_list);
    // On the card's own colour, which the scroll area would paint over.
    m_list->setAutoFillBackground(false);
    // The list takes the spare height and scrolls within it, while the button added below stays
    // outside the scroll area and in view.
    cardLayout()->addWidget(scroll, 1);
    m_list->setCopies(copies);
    connect(m_list, &BackupCopyList::chosen, this, [this, chosen = std::move(chosen)](const QString& path) {
        // Closed before the callback, which may open a dialog of its own over the same context, as
        // the check of a chosen copy does with its progress.
        close();
        chosen(path);
    });

    cardLayout()->addSpacing(8);
    m_otherFile =
        DialogButtons::textButton(QStringLiteral("Другой файл…"), QStringLiteral("otherFileButton"), card());
    cardLayout()->addWidget(m_otherFile, 0, Qt::AlignHCenter);
    connect(m_otherFile, &QPushButton::clicked, this, [this, otherFile = std::move(otherFile)] {
        close();
        otherFile();
    });
}

RestoreChoiceDialog* RestoreChoiceDialog::open(QWidget* context, const QList<AutoBackupCopies::Copy>& copies,
                                               std::function<void(const QString& path)> chosen,
                                               std::function<void()> otherFile) {
    auto* dialog = new RestoreChoiceDialog(context, copies, std::move(chosen), std::move(otherFile));
    dialog->ModalOverlay::open();
    // row() gives null for an empty list, and then no row is focused. Otherwise Space or Enter
    // picks the first copy straight away.
    if (QWidget* first = dialog->m_list->row(0))
        first->setFocus();
    return dialog;
}

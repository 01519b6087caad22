/*
 * Edits a recipe's free text in a multi-line field and hands the result to a callback. The
 * constructor fills the field, and save reads it back and closes the dialog only if the callback
 * did not throw, so a failed save loses no typing.
 */
#include "DescriptionDialog.h"

#include "ui/kit/DialogButtons.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/Theme.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

DescriptionDialog::DescriptionDialog(QWidget* context, const QString& description, Save onSave)
    : ModalOverlay(context, 500), m_save(std::move(onSave)) {
    setObjectName(QStringLiteral("descriptionDialog"));
    const QString title = QStringLiteral("Приготовление / Описание");
    setAccessibleName(title);
    QToolButton* close = addHeader(title, 18, 50);
    connect(close, &QToolButton::clicked, this, &ModalOverlay::close);
    addDivider();

    m_field = new QPlainTextEdit(card());
    m_field->setObjectName(QStringLiteral("descriptionField"));
    m_field->setAccessibleName(QStringLiteral("Приготовление"));
    m_field->setFont(Theme::font(15));
    // Tab moves on to the button instead of typing a tab character, so the dialog can be used from
    // the keyboard.
    m_field->setTabChangesFocus(true);
    // A missing description reads as one space: the field starts empty then.
    m_field->setPlainText(description.trimmed().isEmpty() ? QString() : description);
    const int line = QFontMetrics(m_field->font()).lineSpacing();
    // The field takes between 10 and 20 lines of its own font; with a line spacing of 20 that is
    // 212 to 412 pixels.
    m_field->setMinimumHeight(10 * line + 12);
    m_field->setMaximumHeight(20 * line + 12);
    cardLayout()->addSpacing(10);
    auto* fieldRow = new QVBoxLayout;
    fieldRow->setContentsMargins(10, 0, 10, 0);
    fieldRow->addWidget(m_field);
    cardLayout()->addLayout(fieldRow);
    cardLayout()->addSpacing(16);

    m_saveButton = DialogButtons::saveButton(QStringLiteral("Сохранить"), card());
    cardLayout()->addWidget(m_saveButton, 0, Qt::AlignHCenter);
    connect(m_saveButton, &QPushButton::clicked, this, &DescriptionDialog::save);
}

DescriptionDialog* DescriptionDialog::open(QWidget* context, const QString& description, Save onSave) {
    auto* dialog = new DescriptionDialog(context, description, std::move(onSave));
    // Qualified because the static open of this class hides the inherited one.
    dialog->ModalOverlay::open();
    dialog->m_field->setFocus();
    return dialog;
}

void DescriptionDialog::save() {
    // Taken exactly as typed, without trimming; a cleared field gives an empty string.
    const QString description = m_field->toPlainText();
    if (m_save && !guarded(this, [&] { m_save(description); }))
        return;
    close();
}

/*
 * Shows a modal card with a title, a thin bar and a count, and keeps it painted while long work
 * holds up the normal event loop. start() opens the card and processes events once; the work then
 * reports through setDone(), which moves the bar, has describeCount() refresh the texts and
 * processes events again. The bar, the label and the accessible texts all follow m_done and
 * m_total.
 */
#include "ProgressDialog.h"

#include "Theme.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

// A negative total becomes 0, which keeps the bounds of the clamp in setDone() in order.
ProgressDialog::ProgressDialog(QWidget* context, const QString& title, int total)
    : ModalOverlay(context, 320), m_total(std::max(total, 0)) {
    setObjectName(QStringLiteral("progressDialog"));
    setAccessibleName(title);
    QVBoxLayout* layout = cardLayout();
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(12);
    auto* titleLabel = new QLabel(title, card());
    titleLabel->setObjectName(QStringLiteral("progressTitle"));
    titleLabel->setFont(Theme::font(17, QFont::Medium));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    layout->addWidget(titleLabel);

    m_bar = new QProgressBar(card());
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setAccessibleName(title);
    // Qt turns a bar with the range 0 to 0 into an endless busy indicator, so a total of 0 gets
    // the range 0 to 1 and stays empty.
    m_bar->setRange(0, std::max(m_total, 1));
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(8);
    m_bar->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 4px; }"
                                        "QProgressBar::chunk { background: %2; border-radius: 4px; }")
                             .arg(Theme::surfaceRaised.name(), Theme::lightBlue.name()));
    layout->addWidget(m_bar);

    m_count = new QLabel(countText(), card());
    m_count->setObjectName(QStringLiteral("progressCount"));
    m_count->setFont(Theme::font(15));
    m_count->setAlignment(Qt::AlignCenter);
    m_count->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::textDim.name()));
    layout->addWidget(m_count);
    // Comes last because it writes to both m_bar and m_count.
    describeCount();
}

void ProgressDialog::describeCount() {
    // Each change is sent to a screen reader as it happens: while the work runs, the window
    // answers questions only between its pieces.
    const QString count = countText();
    m_count->setText(count);
    m_count->setAccessibleName(count);
    m_bar->setAccessibleDescription(count);
    setAccessibleDescription(count);
}

ProgressDialog* ProgressDialog::start(QWidget* context, const QString& title, int total) {
    auto* dialog = new ProgressDialog(context, title, total);
    dialog->open();
    // The dialog is drawn before the first piece of work starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return dialog;
}

QString ProgressDialog::countText() const {
    return QString::number(m_done) + QStringLiteral(" из ") + QString::number(m_total);
}

void ProgressDialog::setDone(int done) {
    // With a total of 5, setDone(7) gives "5 из 5" and setDone(-1) gives "0 из 5".
    m_done = std::clamp(done, 0, m_total);
    m_bar->setValue(m_done);
    describeCount();
    // Timers and posted events may run inside this call, so the caller's data can change before it
    // returns.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

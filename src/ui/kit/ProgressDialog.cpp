/*
 * Reports the progress of a long job in a modal card and offers a way to cancel it. The
 * constructor builds all the widgets, then setStep() and showDone() write m_total, m_counted and
 * m_done and end in describeCount(), which copies the result to the label and the accessible
 * texts. setDone() also runs the event loop so the card repaints between pieces of work. The
 * m_seen flag separates a dialog that already holds the window from one that is also drawn.
 */
#include "ProgressDialog.h"

#include "DialogButtons.h"
#include "Theme.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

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

    m_step = new QLabel(card());
    m_step->setObjectName(QStringLiteral("progressStep"));
    m_step->setFont(Theme::font(15));
    m_step->setAlignment(Qt::AlignCenter);
    m_step->setWordWrap(true);
    m_step->hide();
    layout->addWidget(m_step);

    m_bar = new QProgressBar(card());
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setAccessibleName(title);
    // The upper end is at least 1 because QProgressBar treats the range 0 to 0 as a busy
    // indicator; a total of 0 gives a still, empty bar.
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

    m_cancelButton =
        DialogButtons::textButton(QStringLiteral("Отменить"), QStringLiteral("cancelButton"), card());
    m_cancelButton->hide();
    // The button is disabled first, so a second click or Escape does nothing. The exchange empties
    // m_cancel before the call, so the callback runs once and lives in a local variable while it
    // runs.
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        m_cancelButton->setEnabled(false);
        m_cancelButton->setText(QStringLiteral("Отмена…"));
        if (auto cancel = std::exchange(m_cancel, nullptr))
            cancel();
    });
    layout->addWidget(m_cancelButton, 0, Qt::AlignCenter);
    describeCount();
}

// An empty function hides the button, which also turns Escape off.
void ProgressDialog::setCancel(std::function<void()> cancel) {
    m_cancel = std::move(cancel);
    m_cancelButton->setVisible(m_cancel != nullptr);
}

void ProgressDialog::escapePressed() {
    // Not isVisible(): the button of an unseen dialog is hidden with its card.
    if (!m_cancelButton->isHidden() && m_cancelButton->isEnabled())
        m_cancelButton->click();
}

// m_seen and the card are set before open(), so the first paint already finds the dialog unseen.
// The timer has the dialog as its context, so it is dropped if the dialog is destroyed first. It
// fires from the event loop: work that blocks the interface thread lets it through only when
// events are processed, as in setDone().
void ProgressDialog::openUnseenFor(int delayMs) {
    m_seen = false;
    card()->hide();
    open();
    QTimer::singleShot(delayMs, this, &ProgressDialog::becomeSeen);
}

void ProgressDialog::becomeSeen() {
    // The work may have ended within the delay; a closed dialog must not bring its card back.
    if (m_seen || isClosed())
        return;
    m_seen = true;
    card()->show();
    // Showing the card repaints only the card's area; the scrim around it needs a repaint of the
    // whole overlay.
    update();
}

void ProgressDialog::paintEvent(QPaintEvent* event) {
    // Unseen, not even the scrim: the window shows through until the dialog is seen.
    if (m_seen)
        ModalOverlay::paintEvent(event);
}

void ProgressDialog::setStep(const QString& text, int total, bool counted) {
    m_step->setText(text);
    m_step->setAccessibleName(text);
    m_step->setVisible(!text.isEmpty());
    // The new total, the counting mode and the zero count are stored before describeCount() reads
    // them. A negative total becomes 0.
    m_total = std::max(total, 0);
    m_counted = counted;
    m_done = 0;
    m_bar->setRange(0, std::max(m_total, 1));
    m_bar->setValue(0);
    m_count->setVisible(counted);
    describeCount();
}

QString ProgressDialog::stepText() const {
    return m_step->text();
}

void ProgressDialog::showDone(int done) {
    // Compares the clamped value, so repeated reports cost no repaint and no message to a screen
    // reader. With a total of 5, a report of 9 shows 5, and a further 7 returns here.
    if (std::clamp(done, 0, m_total) == m_done)
        return;
    m_done = std::clamp(done, 0, m_total);
    m_bar->setValue(m_done);
    describeCount();
}

void ProgressDialog::describeCount() {
    // Each change is sent to a screen reader as it happens: while the work runs, the window
    // answers questions only between its pieces.
    const QString count = m_counted ? countText() : m_step->text();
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
    showDone(done);
    // Timers and queued calls run inside this call, so the caller's data can change before it
    // returns. User input stays queued.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

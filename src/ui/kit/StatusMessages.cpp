/*
 * Shows a window's messages one at a time on a label that is the window's own child. A message is
 * queued first; showNext() moves it into m_current, from which the button, the colours and the
 * place are then worked out, so it has to be set before them. The single-shot timer ends a message
 * through expireCurrent(), which hides the label and lets showNext() take the next one. An event
 * filter on the window keeps the label in place and on top.
 */
#include "StatusMessages.h"

#include "Theme.h"
#include "core/files/SystemErrorText.h"

#include <QAccessible>
#include <QEvent>
#include <QPushButton>

namespace {

// Room between the bar's text and its button.
constexpr int actionGap = 8;

} // namespace

StatusMessages* StatusMessages::of(QWidget* context) {
    QWidget* window = context->window();
    // Direct children only: a label that belongs to something deeper in the window is not taken
    // for this window's. The window owns the one made below and deletes it with itself.
    if (auto* existing = window->findChild<StatusMessages*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new StatusMessages(window);
}

StatusMessages::StatusMessages(QWidget* window) : QLabel(window) {
    setObjectName(QStringLiteral("statusMessage"));
    setWordWrap(true);
    setFont(Theme::font(14));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &StatusMessages::expireCurrent);
    // The label gets no event when its parent changes size or gains a child, so it watches the
    // window through eventFilter().
    window->installEventFilter(this);

    m_actionButton = new QPushButton(this);
    m_actionButton->setObjectName(QStringLiteral("statusMessageAction"));
    m_actionButton->setFlat(true);
    m_actionButton->setCursor(Qt::PointingHandCursor);
    // The work being done keeps the keyboard: Ctrl+Z does what the button does.
    m_actionButton->setFocusPolicy(Qt::NoFocus);
    m_actionButton->setFont(Theme::font(14, QFont::Medium));
    m_actionButton->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                       " padding: 6px 8px; border-radius: 4px; }"
                       "QPushButton:hover { background: rgba(255, 255, 255, 40); }")
            .arg(Theme::white.name()));
    m_actionButton->hide();
    connect(m_actionButton, &QPushButton::clicked, this, &StatusMessages::runAction);
}

void StatusMessages::showMessage(const QString& text, const Action& action) {
    // A reason the system gave (QFile, the C library) is shown in the words of the program.
    m_queue.enqueue({SystemErrorText::inWords(text), false, action});
    if (!isVisible())
        showNext();
}

QString StatusMessages::currentActionText() const {
    return isVisible() && !m_actionButton->isHidden() ? m_actionButton->text() : QString();
}

void StatusMessages::refreshAction() {
    // An action without `available` keeps its button. The button can only go here: once hidden, it
    // stays away for the rest of this message.
    if (isVisible() && !m_actionButton->isHidden() && m_current.action.available &&
        !m_current.action.available())
        showAction(false);
}

void StatusMessages::showAction(bool shown) {
    m_actionButton->setVisible(shown);
    m_actionButton->setText(shown ? m_current.action.text : QString());
    const QString keys = shown ? m_current.action.keys : QString();
    m_actionButton->setToolTip(keys.isEmpty() ? QString() : m_current.action.text + u' ' + keys);
    m_actionButton->setAccessibleDescription(keys);
    // A bar without a button lets the clicks through to what is beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    // The right margin keeps the text clear of the button: a button 90 px wide takes 98 with the
    // gap. The button's text is set above, as its size hint depends on it.
    setContentsMargins(0, 0, shown ? m_actionButton->sizeHint().width() + actionGap : 0, 0);
    // The new margin can change how the text wraps and so the bar's height. A bar still hidden is
    // placed by showNext() instead.
    if (isVisible())
        place();
}

void StatusMessages::runAction() {
    // Copied first, because expireCurrent() may put the next message into m_current. The bar goes
    // before the action runs, so with an empty queue a message from the action itself shows at
    // once.
    const std::function<void()> run = m_current.action.run;
    expireCurrent();
    if (run)
        run();
}

void StatusMessages::showNothingToSave() {
    if (isVisible()) {
        m_timer.stop();
        hide();
    }
    // Put ahead of the waiting bars, which follow once the bubble has gone. The bar it replaced is
    // not queued again.
    m_queue.prepend({QStringLiteral("Нечего сохранять!"), true, {}});
    showNext();
}

void StatusMessages::expireCurrent() {
    m_timer.stop();
    hide();
    showNext();
}

void StatusMessages::showNext() {
    if (m_queue.isEmpty())
        return;
    m_current = m_queue.dequeue();
    setText(m_current.text);
    const Action& action = m_current.action;
    // A button needs something to run; a missing `available` counts as yes. A bubble never has
    // one.
    showAction(!m_current.bubble && action.run && (!action.available || action.available()));
    if (m_current.bubble) {
        setAlignment(Qt::AlignCenter);
        setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 20px;"
                                     " padding: 12px 22px; }")
                          .arg(Theme::snackbar.name(), Theme::white.name()));
    } else {
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 4px;"
                                     " padding: 12px 16px; }")
                          .arg(Theme::statusBar.name(), Theme::white.name()));
    }
    // Placed only after the text, margins and style are set, since the height for a width depends
    // on all three.
    place();
    show();
    raise();
    // Spoken by screen readers as it appears, wherever their focus is.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    m_timer.start(m_current.bubble ? bubbleMs : barMs);
}

void StatusMessages::place() {
    QWidget* window = parentWidget();
    const int margin = 8;
    if (m_current.bubble) {
        const int width = std::min(window->width() - 2 * margin, 260);
        // In a window 400 by 800 the width is 260 and the left edge 70; a bubble 44 high then
        // spans 356 to 400.
        const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
        // In the middle of the window: the bubble's bottom margin is half the window's height.
        setGeometry((window->width() - width) / 2, window->height() / 2 - height, width, height);
        return;
    }
    // Above the tab bar, or beside it where a wide window stands it at the side as a rail.
    QRect area = window->rect();
    // The tab bar may sit at any depth, so it is found by name and its corner mapped to the
    // window's coordinates.
    if (auto* tabBar = window->findChild<QWidget*>(QStringLiteral("bottomTabBar"));
        tabBar && tabBar->isVisible()) {
        const QRect bar(tabBar->mapTo(window, QPoint(0, 0)), tabBar->size());
        // The shape tells where it stands: wider than high is a bar at the bottom, otherwise a
        // rail at the left. A rail 80 px wide moves the area's left edge to 80.
        if (bar.width() >= bar.height())
            area.setBottom(bar.top() - 1);
        else
            area.setLeft(bar.right() + 1);
    }
    // As wide as a phone's window leaves it, and no wider than a readable line.
    const int wide = area.width() - 2 * margin;
    const int width = Theme::widthClass(window->width()) == Theme::WidthClass::Compact
                          ? wide
                          : std::min(wide, Theme::readableWidth);
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    // QRect::bottom() is the last row inside, hence the 1. With a tab bar from 744 down, the area
    // ends at 743 and a message 44 high starts at 692, leaving 8 px free.
    setGeometry(area.left() + (area.width() - width) / 2, area.bottom() + 1 - height - margin, width, height);
    // Asked with isHidden(), as showNext() places the bar before showing it, when isVisible()
    // would still be false for the button.
    if (!m_actionButton->isHidden()) {
        const QSize button = m_actionButton->sizeHint();
        m_actionButton->setGeometry(width - button.width() - actionGap, (height - button.height()) / 2,
                                    button.width(), button.height());
    }
}

bool StatusMessages::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    // A child added later would lie above the bar. The event itself still goes on to the window.
    if (watched == parentWidget() && event->type() == QEvent::ChildAdded && isVisible())
        raise();
    return QLabel::eventFilter(watched, event);
}

void showStatusMessage(QWidget* context, const QString& text, const StatusMessages::Action& action) {
    StatusMessages::of(context)->showMessage(text, action);
}

void showNothingToSave(QWidget* context) {
    StatusMessages::of(context)->showNothingToSave();
}

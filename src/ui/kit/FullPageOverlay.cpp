#include "FullPageOverlay.h"

#include "Theme.h"

#include <QLayout>
#include <QPainter>

namespace {

// Room between the dialog and the window's edges, above and below.
constexpr int dialogMargin = 24;

} // namespace

FullPageOverlay::FullPageOverlay(QWidget* context)
    : WindowOverlay(context), m_dialogWidth(Theme::readableWidth) {
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Theme::background);
    setPalette(p);
}

void FullPageOverlay::setDialogWidth(int width) {
    m_dialogWidth = width;
    present();
}

QRect FullPageOverlay::contentArea() const {
    return layout() && m_asDialog ? layout()->contentsRect().marginsAdded(m_ownMargins) : rect();
}

void FullPageOverlay::resizeEvent(QResizeEvent* event) {
    WindowOverlay::resizeEvent(event);
    present();
}

void FullPageOverlay::dockingChanged() {
    present();
}

void FullPageOverlay::present() {
    QLayout* content = layout();
    if (!content)
        return;
    if (!m_ownMarginsKnown) {
        m_ownMargins = content->contentsMargins();
        m_ownMarginsKnown = true;
    }
    // A phone's window, or a pane: the page covers it all, as the page it was made as.
    const bool asDialog =
        !isDocked() && Theme::widthClass(width()) != Theme::WidthClass::Compact && width() > m_dialogWidth;
    QMargins margins = m_ownMargins;
    if (asDialog) {
        const int side = (width() - m_dialogWidth) / 2;
        // A low window keeps every line for the page.
        const int edge = height() >= 480 ? dialogMargin : 0;
        margins += QMargins(side, edge, width() - m_dialogWidth - side, edge);
    }
    if (asDialog != m_asDialog) {
        m_asDialog = asDialog;
        // The dimmed window shows around the dialog.
        setAutoFillBackground(!asDialog);
        update();
    }
    if (content->contentsMargins() != margins)
        content->setContentsMargins(margins);
}

void FullPageOverlay::paintEvent(QPaintEvent* event) {
    if (!m_asDialog) {
        WindowOverlay::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect dialog = contentArea();
    painter.fillRect(rect(), Theme::scrim);
    painter.fillRect(dialog, palette().color(QPalette::Window));
    painter.setPen(Theme::cardBorder);
    painter.drawRect(dialog.adjusted(-1, -1, 0, 0));
}

bool FullPageOverlay::covers(const QWidget* widget) {
    if (!widget)
        return false;
    QWidget* window = widget->window();
    const QList<FullPageOverlay*> pages = openPages(window);
    if (pages.isEmpty())
        return false;
    // The window's child that holds the widget, and where it stands against the top page.
    const QWidget* holder = widget;
    while (holder->parentWidget() && holder->parentWidget() != window)
        holder = holder->parentWidget();
    if (holder == window)
        return false;
    // Qt keeps child widgets in stacking order, lowest first. With the top page at 3, a holder at
    // 1 is covered; the page itself, 3 against 3, is not.
    const QObjectList& stack = window->children();
    return stack.indexOf(holder) < stack.indexOf(pages.last());
}

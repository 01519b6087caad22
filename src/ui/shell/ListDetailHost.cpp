#include "ListDetailHost.h"

#include "ui/kit/FocusChain.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/kit/Theme.h"
#include "ui/kit/WindowOverlay.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

bool holds(const QWidget* outer, const QWidget* widget) {
    return outer && widget && (outer == widget || outer->isAncestorOf(widget));
}

} // namespace

ListDetailHost::ListDetailHost(QWidget* list, const QString& emptyText, QWidget* parent)
    : TabArrangement(list, parent) {
    m_pane = new QWidget(this);
    m_pane->setObjectName(QStringLiteral("detailPane"));
    m_pane->setProperty(ModalOverlay::anchorProperty, true);
    auto* layout = new QVBoxLayout(m_pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_empty = new QLabel(emptyText, m_pane);
    m_empty->setObjectName(QStringLiteral("detailPaneEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setMargin(24);
    m_empty->setFont(Theme::font(16));
    Theme::setTextColor(m_empty, Theme::textDim);
    layout->addWidget(m_empty);
    m_pane->hide();
}

QList<QWidget*> ListDetailHost::panes() const {
    if (!m_pane->isVisible())
        return {page()};
    return {page(), m_pane};
}

void ListDetailHost::arrange() {
    if (!expanded()) {
        // Over the window before the pane goes, so that nothing of it loses the focus.
        placeDetail();
        m_pane->hide();
        m_dividerX = -1;
        TabArrangement::arrange();
        tellDetailBeside();
        return;
    }
    // The list as wide as its rows were made for, where there is room; the detail beside it.
    const int listWidth = std::clamp(width() * 45 / 100, 320, Theme::paneWidth);
    const int detailWidth = std::max(0, std::min(width() - listWidth - 1, Theme::detailWidth));
    const int left = std::max(0, (width() - listWidth - 1 - detailWidth) / 2);
    page()->setGeometry(left, 0, listWidth, height());
    m_dividerX = left + listWidth;
    m_pane->setGeometry(m_dividerX + 1, 0, detailWidth, height());
    m_pane->show();
    placeDetail();
    tellDetailBeside();
}

void ListDetailHost::paintEvent(QPaintEvent*) {
    if (m_dividerX < 0)
        return;
    QPainter painter(this);
    painter.fillRect(QRect(m_dividerX, 0, 1, height()), Theme::divider);
}

void ListDetailHost::showDetail(WindowOverlay* detail) {
    if (m_detail && m_detail != detail)
        m_detail->leave();
    m_detail = detail;
    QWidget* focus = QApplication::focusWidget();
    m_returnFocus = holds(detail, focus) ? nullptr : focus;
    connect(detail, &WindowOverlay::closed, this, [this, detail] { detailClosed(detail); });
    if (expanded()) {
        detail->dock(m_pane);
        m_empty->hide();
    } else {
        detail->open();
    }
    tellDetailBeside();
}

void ListDetailHost::placeDetail() {
    // A tab behind another one moves its detail once it is shown again: over the window now, it
    // would cover the tab in front.
    if (!m_detail || m_detail->isClosed() || !isVisible())
        return;
    if (expanded()) {
        m_detail->dock(m_pane);
        m_empty->hide();
    } else if (m_detail->isDocked()) {
        m_empty->show();
        m_detail->undock();
    }
    tellDetailBeside();
}

void ListDetailHost::tellDetailBeside() {
    WindowOverlay* beside =
        expanded() && m_detail && !m_detail->isClosed() && m_detail->isDocked() ? m_detail.data() : nullptr;
    if (beside == m_toldBeside)
        return;
    m_toldBeside = beside;
    Q_EMIT detailBesideChanged(beside);
}

void ListDetailHost::showEvent(QShowEvent* event) {
    TabArrangement::showEvent(event);
    placeDetail();
}

void ListDetailHost::detailClosed(WindowOverlay* detail) {
    if (detail != m_detail)
        return;
    m_detail = nullptr;
    m_empty->show();
    tellDetailBeside();
    if (!detail->isDocked() || !detail->hadFocusAtClose())
        return;
    // Back to where the detail was opened from, or when the list was made anew meanwhile, to
    // its first control.
    QWidget* target = m_returnFocus && m_returnFocus->isVisible() ? m_returnFocus.data() : nullptr;
    if (!target)
        target = FocusChain::stops(page()).value(0);
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

/*
 * Lays out the day page with a splitter beside it that holds a search slot and a Buffer slot.
 * arrange() decides everything from the current width: whether the splitter shows, its
 * orientation, and where the day, the divider line and the splitter stand. It also creates the
 * search on the first expanded layout, and leaves the divider's position in m_dividerX for
 * paintEvent().
 */
#include "PlanArrangement.h"

#include "ui/kit/ModalOverlay.h"
#include "ui/state/AppSession.h"

#include <QPainter>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// A pane beside the day: the search's or the Buffer's.
constexpr int supportWidth = 420;
// Stacked panes get what the day's paneWidth and the divider leave, held between 320 and 420: 380
// left gives 380, 300 gives 320, 500 gives 420.
constexpr int narrowestSupport = 320;
// Width of each pane when they stand side by side; with the 4 px handle the two take 2 × 400 + 4 =
// 804.
constexpr int besideEachOther = 400;

QWidget* slotIn(QSplitter* splitter, const QString& objectName) {
    auto* slot = new QWidget(splitter);
    slot->setObjectName(objectName);
    slot->setProperty(ModalOverlay::anchorProperty, true);
    auto* layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    splitter->addWidget(slot);
    return slot;
}

} // namespace

PlanArrangement::PlanArrangement(QWidget* plan, AppSession& session, QWidget* parent)
    : TabArrangement(plan, parent), m_session(session) {
    m_support = new QSplitter(Qt::Vertical, this);
    m_support->setObjectName(QStringLiteral("besideTheDay"));
    m_support->setChildrenCollapsible(false);
    m_support->setHandleWidth(4);
    m_support->setStyleSheet(
        QStringLiteral("QSplitter::handle { background: %1; }").arg(Theme::divider.name()));
    m_searchSlot = slotIn(m_support, QStringLiteral("searchPane"));
    m_bufferSlot = slotIn(m_support, QStringLiteral("bufferPane"));
    m_support->setStretchFactor(0, 3);
    m_support->setStretchFactor(1, 2);
    m_support->hide();
    // The search adds to the day shown, whichever it is.
    connect(&session.day, &ShownDay::changed, this, [this] {
        // m_search is null until the first expanded layout. Only a route still in Day mode follows
        // the day; just its owner is replaced, the rest of the route is kept.
        if (m_search && m_search->route().mode == ListMode::Day) {
            EntryRoute route = m_search->route();
            route.owner = m_session.day.number();
            m_search->setRoute(route);
        }
    });
}

void PlanArrangement::makeSearchPane() {
    // arrange() calls this on each expanded pass, so an existing search is kept with its state.
    if (m_search)
        return;
    m_search = new ProductSearchPage(this, m_session,
                                     {ListMode::Day, m_session.day.number(), 0, QStringLiteral("Добавить")});
    m_search->setKeptOpen(true);
    m_search->dock(m_searchSlot);
}

void PlanArrangement::showBufferPage(QWidget* page) {
    m_bufferSlot->layout()->addWidget(page);
    page->show();
}

QList<QWidget*> PlanArrangement::panes() const {
    // isVisible() is also false while a parent is hidden, so the slots count as panes only when
    // they are really on screen.
    if (!m_support->isVisible())
        return {page()};
    return {page(), m_searchSlot, m_bufferSlot};
}

void PlanArrangement::arrange() {
    if (widthClass() != Theme::WidthClass::Expanded) {
        m_support->hide();
        // Tells paintEvent() that there is no divider to draw.
        m_dividerX = -1;
        TabArrangement::arrange();
        return;
    }
    makeSearchPane();
    // The search and the Buffer side by side where both have room beside the day, otherwise
    // one over the other.
    const bool sideBySide = width() >= Theme::paneWidth + 2 + 2 * besideEachOther + m_support->handleWidth();
    const Qt::Orientation orientation = sideBySide ? Qt::Horizontal : Qt::Vertical;
    const int support = sideBySide
                            ? 2 * besideEachOther + m_support->handleWidth()
                            : std::clamp(width() - Theme::paneWidth - 1, narrowestSupport, supportWidth);
    // The day takes the rest up to detailWidth; the maximum with 0 keeps the width from going
    // negative in a very narrow window.
    const int day = std::max(0, std::min(width() - support - 1, Theme::detailWidth));
    // Width left over once the day has reached detailWidth is split evenly, so the whole group
    // stands centred.
    const int left = std::max(0, (width() - day - 1 - support) / 2);
    page()->setGeometry(left, 0, day, height());
    m_dividerX = left + day;
    m_support->setGeometry(m_dividerX + 1, 0, support, height());
    // Sizes are dealt out only when the orientation changes or the splitter comes back, so a
    // handle the user dragged isn't reset by every resize. Stacked at a height of 1000, the search
    // gets 600 and the Buffer 400.
    if (m_support->orientation() != orientation || !m_support->isVisible()) {
        m_support->setOrientation(orientation);
        const int length = sideBySide ? support : height();
        m_support->setSizes(sideBySide ? QList<int>{length / 2, length / 2}
                                       : QList<int>{length * 3 / 5, length * 2 / 5});
    }
    m_support->show();
}

void PlanArrangement::paintEvent(QPaintEvent*) {
    if (m_dividerX < 0)
        return;
    QPainter painter(this);
    painter.fillRect(QRect(m_dividerX, 0, 1, height()), Theme::divider);
}

/*
 * Shows an item list whose rows are painted by a delegate, and does by hand what widgets in the
 * rows would do themselves: focus inside a row, hit testing, hover, tooltips and accessibility.
 * The current index says which row is focused and m_part which of its two parts; the delegate has
 * its own copy of both for painting. Taps, keys and assistive actions meet in press(), which only
 * emits signals. Layout may run later than a change of rows, so a scroll position can wait in
 * m_pendingOffset until updateGeometries applies it.
 */
#include "ItemRowsView.h"

#include "ItemRowDelegate.h"
#include "ItemRowsAccessible.h"
#include "ItemRowsModel.h"
#include "ui/kit/FullPageOverlay.h"
#include "ui/kit/Theme.h"

#include <QAccessibleEvent>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

namespace {

// Row 3 gives 6 for its body and 7 for its end. The row is widened before multiplying, so a large
// one cannot overflow an int.
qint64 partKey(int row, ItemRowPart part) {
    return static_cast<qint64>(row) * 2 + (part == ItemRowPart::End ? 1 : 0);
}

} // namespace

// The delegate holds the model by reference and the view by plain pointer, so the model must stay
// alive as long as they use it.
ItemRowsView::ItemRowsView(ItemRowsModel* model, QWidget* parent)
    : QListView(parent), m_model(model), m_delegate(new ItemRowDelegate(*model, this)) {
    ItemRowsAccessible::install();
    setItemDelegate(m_delegate);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Flags live in the model, so Qt's own selection is off; the current index still works and
    // carries the keyboard focus.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(false);
    setTabKeyNavigation(false);
    // The current row comes into sight by the list's own choice (not after a reload).
    setAutoScroll(false);
    setFocusPolicy(Qt::TabFocus);
    // Moves must arrive with no button held for the menu button under the pointer to light up.
    setMouseTracking(true);
    Theme::styleScrollBar(verticalScrollBar());
    // The page's own background under and after the rows.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Theme::background);
    setPalette(colours);
    // Other rows: a screen reader gets new interfaces for them.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &ItemRowsView::forgetAccessibleParts);
    // Dropped before the rows shift, because a part is bound to a row number: after an insertion
    // at 0, the part for row 2 would speak of a different item.
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &ItemRowsView::forgetAccessibleParts);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ItemRowsView::forgetAccessibleParts);
    // The current row moves with its row, unannounced: the delegate draws the focus where it went,
    // and the end under the pointer is found again as the pointer moves (the rows are all drawn
    // again once laid out).
    const auto rowsMoved = [this] {
        m_delegate->setFocusedPart(focusedRow(), m_part);
        m_hoveredEnd = -1;
        m_delegate->setHoveredEnd(-1);
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, rowsMoved);
    connect(model, &QAbstractItemModel::rowsRemoved, this, rowsMoved);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                // accessiblePart creates interfaces on demand, so without this test flag changes
                // would build them with no assistive tool running.
                if (!QAccessible::isActive())
                    return;
                // A check box flagged or not; the row of the item open beside the list, or no more.
                const auto tell = [&](int role, ItemRowPart part, auto mark) {
                    // A changed row from applyEdits is signalled without roles, so it matches
                    // neither call below and announces nothing here.
                    if (!roles.contains(role))
                        return;
                    for (int row = from.row(); row <= to.row(); ++row) {
                        // The event says which bits changed, not their new values: clearing a flag
                        // also sets `checked` here, and the tool then reads the real value from
                        // the part's state().
                        QAccessible::State changed;
                        mark(changed);
                        QAccessibleStateChangeEvent event(accessiblePart(row, part), changed);
                        QAccessible::updateAccessibility(&event);
                    }
                };
                tell(Qt::CheckStateRole, ItemRowPart::End,
                     [](QAccessible::State& state) { state.checked = true; });
                tell(ItemRowsModel::openRole, ItemRowPart::Body,
                     [](QAccessible::State& state) { state.selected = true; });
            });
    // The model comes last: some of the settings above lay the rows out at once.
    setModel(model);
}

// The parts are registered with QAccessible and are not children of the view, so they would
// outlive it if not deleted here.
ItemRowsView::~ItemRowsView() {
    forgetAccessibleParts();
}

// In viewport coordinates, so it changes with scrolling; a row outside the model gives an empty
// rectangle.
QRect ItemRowsView::rowRect(int row) const {
    return visualRect(m_model->index(row));
}

QRect ItemRowsView::partRect(int row, ItemRowPart part) const {
    return m_delegate->partRect(rowRect(row), row, part);
}

QRect ItemRowsView::boxRect(int row) const {
    return m_delegate->boxRect(rowRect(row), row);
}

QRect ItemRowsView::valueRect(int row) const {
    return m_delegate->valueRect(rowRect(row), row);
}

// Executing right after scheduling lets the caller of a visible list read the new positions at
// once; a hidden list leaves the work to the schedule.
void ItemRowsView::layOutRows() {
    scheduleDelayedItemsLayout();
    if (isVisible())
        executeDelayedItemsLayout();
}

void ItemRowsView::keepPlace(int offset, int row, ItemRowPart part, bool focused) {
    if (row >= 0) {
        // Keeps currentChanged from scrolling the row into sight, which would disturb the offset
        // being restored. A row of -1 skips this block and restores the scroll position alone.
        m_followCurrent = false;
        m_part = part;
        setCurrentIndex(m_model->index(row));
        if (focused && !hasFocus())
            setFocus(Qt::OtherFocusReason);
        m_followCurrent = true;
    }
    m_pendingOffset = offset;
    // Out of reach means the rows may not be laid out yet: with a maximum of 300, an offset of 200
    // is set now while 900 stays pending.
    if (verticalScrollBar()->maximum() >= offset) {
        verticalScrollBar()->setValue(offset);
        m_pendingOffset = -1;
    }
}

void ItemRowsView::updateGeometries() {
    QListView::updateGeometries();
    // Once the rows are laid out, as near the place as they reach.
    if (m_pendingOffset >= 0 && (contentsSize().height() > 0 || m_model->rowCount() == 0)) {
        // An offset of 900 in a list that now reaches 700 lands on 700. An empty model will never
        // gain height, so its offset is given up instead of being held for later rows.
        verticalScrollBar()->setValue(std::min(m_pendingOffset, verticalScrollBar()->maximum()));
        m_pendingOffset = -1;
    }
}

int ItemRowsView::focusedRow() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

// The row stays the same, so currentChanged does not run; telling the delegate, repainting and
// announcing all have to happen here.
void ItemRowsView::setPart(ItemRowPart part) {
    if (part == m_part)
        return;
    m_part = part;
    m_delegate->setFocusedPart(focusedRow(), m_part);
    if (focusedRow() >= 0)
        viewport()->update(rowRect(focusedRow()));
    tellFocus();
}

void ItemRowsView::focusPart(int row, ItemRowPart part) {
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Set before the current index, because currentChanged reads it for the delegate and the
    // announcement.
    m_part = part;
    setCurrentIndex(m_model->index(row));
    // Needed when the row was current already: setCurrentIndex then changes nothing and
    // currentChanged is not called.
    m_delegate->setFocusedPart(row, part);
    viewport()->update(rowRect(row));
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    tellFocus();
}

void ItemRowsView::press(int row, ItemRowPart part) {
    if (row < 0 || row >= m_model->rowCount())
        return;
    if (part == ItemRowPart::Body)
        Q_EMIT bodyPressed(row);
    else
        Q_EMIT endPressed(row);
}

void ItemRowsView::setOpenMenu(int row, QMenu* menu) {
    m_menuRow = row;
    m_menu = menu;
}

bool ItemRowsView::hasOpenMenu(int row) const {
    // A menu that was closed but is still held counts as not open, so closing it needs no further
    // call to setOpenMenu.
    return m_menu && m_menu->isVisible() && m_menuRow == row;
}

bool ItemRowsView::reachable() const {
    return isVisible() && isEnabled() && !FullPageOverlay::covers(this);
}

QAccessibleInterface* ItemRowsView::accessiblePart(int row, ItemRowPart part) const {
    const qint64 key = partKey(row, part);
    if (const auto kept = m_accessibleParts.constFind(key); kept != m_accessibleParts.constEnd()) {
        // A kept id may no longer lead to an interface; a new part is then made and its id
        // replaces the old one under the same key.
        if (QAccessibleInterface* face = QAccessible::accessibleInterface(kept.value()))
            return face;
    }
    QAccessibleInterface* face = ItemRowsAccessible::makePart(const_cast<ItemRowsView*>(this), row, part);
    // Registration hands the interface to QAccessible, so the view keeps only the id, which
    // forgetAccessibleParts later deletes it by.
    m_accessibleParts.insert(key, QAccessible::registerAccessibleInterface(face));
    return face;
}

void ItemRowsView::forgetAccessibleParts() {
    for (const QAccessible::Id id : std::as_const(m_accessibleParts))
        QAccessible::deleteAccessibleInterface(id);
    m_accessibleParts.clear();
}

void ItemRowsView::tellFocus() {
    // A tap can move the current row without giving the list the focus; nothing is announced then.
    if (!QAccessible::isActive() || !hasFocus() || focusedRow() < 0)
        return;
    QAccessibleEvent event(accessiblePart(focusedRow(), m_part), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void ItemRowsView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The list's own announcement would name the row whichever part has the focus.
    QAbstractItemView::currentChanged(current, previous);
    // An invalid current index is passed on as -1, so that no ring stays on the row that was
    // current before.
    m_delegate->setFocusedPart(current.isValid() ? current.row() : -1, m_part);
    if (current.isValid()) {
        // Automatic scrolling is off, so this is what brings a row reached by keyboard into sight.
        if (m_followCurrent)
            scrollTo(current);
        tellFocus();
    }
}

void ItemRowsView::focusInEvent(QFocusEvent* event) {
    const int rows = m_model->rowCount();
    if (rows > 0) {
        // From the keyboard the list is entered at its first part going forward and at its last
        // going back, as the widgets of its rows were.
        if (event->reason() == Qt::TabFocusReason)
            focusPart(0, ItemRowPart::Body);
        else if (event->reason() == Qt::BacktabFocusReason)
            focusPart(rows - 1, ItemRowPart::End);
        else if (!currentIndex().isValid())
            focusPart(0, ItemRowPart::Body);
    }
    // Runs after the choice above: with no current row the base class would pick one itself.
    QListView::focusInEvent(event);
    tellFocus();
}

// With two rows, going forward visits body 0, end 0, body 1, end 1 and then leaves the list; going
// back takes the same path in reverse. Returning true keeps the focus in the list.
bool ItemRowsView::focusNextPrevChild(bool next) {
    const int row = focusedRow();
    if (hasFocus() && row >= 0) {
        if (next && m_part == ItemRowPart::Body) {
            setPart(ItemRowPart::End);
            return true;
        }
        if (next && row + 1 < m_model->rowCount()) {
            focusPart(row + 1, ItemRowPart::Body);
            return true;
        }
        if (!next && m_part == ItemRowPart::End) {
            setPart(ItemRowPart::Body);
            return true;
        }
        if (!next && row > 0) {
            focusPart(row - 1, ItemRowPart::End);
            return true;
        }
    }
    // Out of the list: the next widget of the page.
    return QWidget::focusNextPrevChild(next);
}

void ItemRowsView::keyPressEvent(QKeyEvent* event) {
    const int row = focusedRow();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (row >= 0)
            press(row, m_part);
        return;
    case Qt::Key_Menu:
        // While selecting, rows have no menu button, so the key is used up without effect. The
        // empty position tells the receiver that no pointer was involved.
        if (row >= 0 && !m_model->selecting())
            Q_EMIT menuRequested(row, std::nullopt);
        return;
    case Qt::Key_F10:
        if (event->modifiers() != Qt::ShiftModifier)
            break;
        if (row >= 0 && !m_model->selecting())
            Q_EMIT menuRequested(row, std::nullopt);
        return;
    case Qt::Key_Delete:
        // Delete with a modifier is left to the base class.
        if (event->modifiers() != Qt::NoModifier)
            break;
        if (row >= 0 && !m_model->selecting())
            Q_EMIT deleteRequested(row);
        return;
    case Qt::Key_Left:
        setPart(ItemRowPart::Body);
        return;
    case Qt::Key_Right:
        setPart(ItemRowPart::End);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        // Passes the key on to the parent widget, past QListView's own handling.
        event->ignore();
        return;
    default:
        break;
    }
    // Up and Down are handled here by the base class, and m_part is kept: from the end of row 2,
    // Down goes to the end of row 3.
    QListView::keyPressEvent(event);
}

void ItemRowsView::contextMenuEvent(QContextMenuEvent* event) {
    // Accepted even if no menu follows, so the request does not travel on to a parent widget.
    event->accept();
    if (m_model->selecting())
        return;
    // The row under the pointer, which becomes the current one; from the keyboard the current row.
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QModelIndex at = indexAt(event->pos());
        if (!at.isValid())
            return;
        setCurrentIndex(at);
        Q_EMIT menuRequested(at.row(), event->globalPos());
    } else if (focusedRow() >= 0) {
        Q_EMIT menuRequested(focusedRow(), std::nullopt);
    }
}

// Go by the return value alone: a point in a row but on neither part returns false with `row`
// already written.
bool ItemRowsView::partAt(const QPoint& point, int& row, ItemRowPart& part) const {
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return false;
    row = index.row();
    const QRect drawn = visualRect(index);
    if (m_delegate->endRect(drawn, row).contains(point)) {
        part = ItemRowPart::End;
        return true;
    }
    if (m_delegate->bodyRect(drawn, row).contains(point)) {
        part = ItemRowPart::Body;
        return true;
    }
    return false;
}

void ItemRowsView::mousePressEvent(QMouseEvent* event) {
    // Cleared for any button, so a right press during a left one cancels the tap.
    m_pressed = QPersistentModelIndex();
    event->accept();
    int row = -1;
    ItemRowPart part = ItemRowPart::Body;
    if (event->button() == Qt::LeftButton && partAt(event->position().toPoint(), row, part)) {
        // A persistent index follows its row while the button is held: after a press on row 2 and
        // an insertion at 0, the release has to land on row 3. If the row is removed, the index
        // turns invalid and the tap is dropped.
        m_pressed = m_model->index(row);
        m_pressedPart = part;
    }
}

void ItemRowsView::mouseReleaseEvent(QMouseEvent* event) {
    const QPersistentModelIndex pressed = m_pressed;
    m_pressed = QPersistentModelIndex();
    event->accept();
    int row = -1;
    ItemRowPart part = ItemRowPart::Body;
    // Press and release must hit the same part of the same row; sliding from the body to the menu
    // button presses neither.
    if (event->button() != Qt::LeftButton || !pressed.isValid() ||
        !partAt(event->position().toPoint(), row, part) || row != pressed.row() || part != m_pressedPart)
        return;
    // The tapped part becomes the current one, for the keyboard to go on from; a tap does not
    // take the focus, as it did not on the rows' widgets.
    m_part = part;
    setCurrentIndex(m_model->index(row));
    // Comes last, once the view's own state is settled, since handlers of the signal may change
    // the rows.
    press(row, part);
}

void ItemRowsView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A second click is a second tap.
    mousePressEvent(event);
}

void ItemRowsView::mouseMoveEvent(QMouseEvent* event) {
    int row = -1;
    ItemRowPart part = ItemRowPart::Body;
    const bool onRow = partAt(event->position().toPoint(), row, part);
    viewport()->setCursor(onRow ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // In selection mode the end is a check box, so no row counts as having a lit menu button.
    setHoveredEnd(onRow && part == ItemRowPart::End && !m_model->selecting() ? row : -1);
    event->accept();
}

void ItemRowsView::leaveEvent(QEvent* event) {
    setHoveredEnd(-1);
    QListView::leaveEvent(event);
}

void ItemRowsView::setHoveredEnd(int row) {
    if (row == m_hoveredEnd)
        return;
    const int before = m_hoveredEnd;
    m_hoveredEnd = row;
    m_delegate->setHoveredEnd(row);
    // Repaints just the ends that change: both when the pointer goes from row 4 to 5, one when it
    // enters from outside, as -1 is skipped. The upper bound covers a row removed meanwhile.
    for (const int changed : {before, row}) {
        if (changed >= 0 && changed < m_model->rowCount())
            viewport()->update(partRect(changed, ItemRowPart::End));
    }
}

bool ItemRowsView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // A row's menu button says what it is, as the bars' buttons do.
        const auto* help = static_cast<QHelpEvent*>(event);
        int row = -1;
        ItemRowPart part = ItemRowPart::Body;
        // The rectangle passed along makes Qt hide the text once the pointer leaves that button.
        if (partAt(help->pos(), row, part) && part == ItemRowPart::End && !m_model->selecting())
            QToolTip::showText(help->globalPos(), QStringLiteral("Меню"), viewport(), partRect(row, part));
        else
            QToolTip::hideText();
        // Handled in either case, so QListView does not look for a tooltip of its own.
        return true;
    }
    return QListView::viewportEvent(event);
}

void ItemRowsView::resizeEvent(QResizeEvent* event) {
    // A change of height alone leaves the row heights as they are and needs no new layout.
    const bool widthChanged = event->size().width() != event->oldSize().width();
    QListView::resizeEvent(event);
    // Names wrap into the width: another width needs another layout of the rows.
    if (widthChanged)
        scheduleDelayedItemsLayout();
}

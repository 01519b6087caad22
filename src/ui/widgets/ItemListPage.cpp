/*
 * Runs a page whose list area shows one of three widgets: a loading text, an empty text or the
 * rows. The model holds the items, their flags and the selection mode; the view turns presses and
 * keys into signals, which end here in a flag change, a menu or one of the derived page's virtual
 * methods. New items arrive whole or as edits. Both ways note the focused item before the model
 * changes, lay the rows out again if there is anything new, and then put the focus back by item
 * id.
 */
#include "ItemListPage.h"

#include "ItemRowsModel.h"
#include "ItemRowsView.h"
#include "ui/kit/AppBar.h"
#include "ui/kit/Divider.h"
#include "ui/kit/Icons.h"
#include "ui/kit/MenuItems.h"
#include "ui/kit/Theme.h"
#include "ui/kit/WindowOverlay.h"
#include "ui/state/AppSession.h"

#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The texts the list area shows instead of rows.
QLabel* areaText(const QString& text, const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setFont(Theme::font(16));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::textDim.name()));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setContentsMargins(16, 24, 16, 16);
    label->setWordWrap(true);
    return label;
}

} // namespace

ItemListPage::ItemListPage(AppSession& session, char32_t icon, const QString& title, QWidget* parent)
    : QWidget(parent), m_session(session) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_appBar = new AppBar(session.buffer, icon, Theme::lightBlue, title, this);
    layout->addWidget(m_appBar);
    layout->addWidget(Divider::make(this));
    m_aboveList = new QVBoxLayout;
    m_aboveList->setContentsMargins(0, 0, 0, 0);
    m_aboveList->setSpacing(0);
    layout->addLayout(m_aboveList);

    m_area = new QStackedWidget(this);
    m_loading = areaText(QStringLiteral("Загрузка списка . . ."), QStringLiteral("listLoading"), m_area);
    m_area->addWidget(m_loading);
    m_empty = areaText(QString(), QStringLiteral("listEmpty"), m_area);
    m_area->addWidget(m_empty);
    m_model = new ItemRowsModel(this);
    m_view = new ItemRowsView(m_model, m_area);
    m_view->setObjectName(QStringLiteral("itemList"));
    m_view->setAccessibleName(title);
    m_area->addWidget(m_view);
    layout->addWidget(m_area, 1);

    // Goes through the virtual method at the time the text is asked for, so a derived page's own
    // wording is used although this constructor runs before the derived part exists.
    m_model->setSpoken([this](int row) { return spokenText(row); });
    connect(m_view, &ItemRowsView::bodyPressed, this, &ItemListPage::tapRow);
    connect(m_view, &ItemRowsView::endPressed, this, &ItemListPage::pressEnd);
    connect(m_view, &ItemRowsView::menuRequested, this,
            [this](int row, std::optional<QPoint> at) { openItemMenu(row, at); });
    connect(m_view, &ItemRowsView::deleteRequested, this, [this](int row) { deleteRow(row); });
}

void ItemListPage::setRowLook(ItemRowDelegate::Look look, ItemRowDelegate::Columns columns) {
    // The new look drops the measured heights, so the rows have to be laid out straight after it.
    m_view->rowDelegate()->setLook(look, columns);
    m_view->layOutRows();
}

void ItemListPage::setEmptyText(const QString& text) {
    m_empty->setText(text);
    m_empty->setAccessibleName(text);
}

QString ItemListPage::spokenText(int row) const {
    const Item& item = m_model->row(row);
    return item.spoken.isEmpty() ? item.name : item.spoken;
}

QString ItemListPage::emptyText() const {
    return m_empty->text();
}

void ItemListPage::showLoading() {
    m_area->setCurrentWidget(m_loading);
}

void ItemListPage::showItems(const QList<Item>& items) {
    // The list keeps its place and the keyboard's row, as far as the new rows reach.
    const int offset = m_view->verticalScrollBar()->value();
    const int focusedRow = m_view->focusedRow();
    const ItemRowPart focusedPart = m_view->focusedPart();
    const bool hadFocus = m_view->hasFocus();
    // Must be read before setRows, since the id is looked up in the rows that call replaces.
    const std::optional<std::int64_t> focusedId = idAt(focusedRow);
    m_model->setRows(items);
    m_view->layOutRows();
    // The keyboard stays on its item where it is still listed, else on the row it was on.
    int row = rowOf(focusedId);
    // With the focus on row 5, an item now found at row 2 takes it there. If the item is gone and
    // three rows are left, the focus lands on row 2, the last one; an empty list gives -1.
    if (row < 0)
        row = focusedRow >= 0 && !items.isEmpty() ? std::min(focusedRow, int(items.size()) - 1) : -1;
    // Comes after the layout, because how far the list can scroll depends on the heights of the
    // new rows.
    m_view->keepPlace(offset, row, focusedPart, hadFocus);
    showRows();
}

void ItemListPage::showEdits(const QList<ListEdit>& edits, const std::function<Item(int)>& itemAt) {
    // Read before the edits are applied: afterwards the same row number may belong to another
    // item.
    const std::optional<std::int64_t> focusedId = idAt(m_view->focusedRow());
    const ItemRowPart focusedPart = m_view->focusedPart();
    const bool hadFocus = m_view->hasFocus();
    m_model->applyEdits(edits, itemAt);
    // Laid out now, as new rows are: the list knows its height before it is painted.
    if (!edits.isEmpty())
        m_view->layOutRows();
    // A renamed item moves to its place in the name order; the keyboard goes with it.
    const int row = rowOf(focusedId);
    // Row -1 means there was no focused item, it had no id, or it was removed; the focus is then
    // left where the view has it, and the list is not scrolled.
    if (row >= 0 && row != m_view->focusedRow()) {
        m_view->keepPlace(m_view->verticalScrollBar()->value(), row, focusedPart, hadFocus);
        m_view->scrollTo(m_model->index(row));
    }
    showRows();
}

std::optional<std::int64_t> ItemListPage::idAt(int row) const {
    // Gives nothing both for a row outside the list and for an item that carries no id.
    return row >= 0 && row < m_model->rowCount() ? m_model->row(row).id : std::nullopt;
}

int ItemListPage::rowOf(std::optional<std::int64_t> id) const {
    // Without this check an empty id would equal that of the first item without one, and the focus
    // would jump there.
    if (!id)
        return -1;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->row(row).id == id)
            return row;
    }
    return -1;
}

void ItemListPage::showRows() {
    // Also what takes the loading text away, so both ways of bringing in items end here. The cast
    // gives the two branches a common pointer type.
    m_area->setCurrentWidget(m_model->rowCount() > 0 ? static_cast<QWidget*>(m_view) : m_empty);
}

const QList<ItemListPage::Item>& ItemListPage::items() const {
    return m_model->rows();
}

QStringList ItemListPage::figures(int row) const {
    return row >= 0 && row < m_model->rowCount() ? m_model->figures(row) : QStringList();
}

void ItemListPage::setFigures(std::function<QStringList(int)> figures) {
    m_model->setFigures(std::move(figures));
}

bool ItemListPage::selectionMode() const {
    return m_model->selecting();
}

void ItemListPage::setSelectionMode(bool on) {
    m_model->setSelecting(on);
}

bool ItemListPage::isFlagged(int row) const {
    return m_model->isFlagged(row);
}

void ItemListPage::setFlagged(int row, bool flagged) {
    m_model->setFlagged(row, flagged);
}

bool ItemListPage::anyFlagged() const {
    return m_model->anyFlagged();
}

QList<int> ItemListPage::flaggedRows() const {
    return m_model->flaggedRows();
}

void ItemListPage::tapRow(int row) {
    // A row outside the list does nothing at all, not even leave the entry lists' select mode.
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_session.state.setEntrySelectMode(false);
    if (selectionMode()) {
        setFlagged(row, !isFlagged(row));
        return;
    }
    openRow(row);
}

void ItemListPage::pressEnd(int row) {
    // Unlike a tap on the body, this leaves the entry lists' select mode as it is.
    if (selectionMode())
        setFlagged(row, !isFlagged(row));
    else
        openItemMenu(row);
}

int ItemListPage::focusedRow() const {
    return m_view->hasFocus() ? m_view->focusedRow() : -1;
}

QMenu* ItemListPage::openItemMenu(int row, std::optional<QPoint> at) {
    if (row < 0 || row >= m_model->rowCount())
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("itemMenu"));
    // The menu belongs to the page but goes when it closes; otherwise each opening would leave one
    // behind until the page itself is destroyed. A caller must not keep the returned pointer past
    // that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    Theme::styleMenu(menu);
    buildRowMenu(menu, row);
    m_view->setOpenMenu(row, menu);
    if (at) {
        menu->popup(*at);
        return menu;
    }
    // Below the row's menu button, their right edges lined up, as a menu button opens its menu.
    m_view->scrollTo(m_model->index(row));
    // Asked for only after the scrolling, which can move the button within the viewport.
    const QRect button = m_view->partRect(row, ItemRowPart::End);
    // QRect's right() and bottom() are the last pixels inside, hence the 1: a button 33 wide from
    // x 300 ends at 332, and its edge is 333. A menu 200 wide then starts 200 to the left of that
    // edge.
    const QPoint below = m_view->viewport()->mapToGlobal(QPoint(button.right() + 1, button.bottom() + 1));
    menu->popup(QPoint(below.x() - menu->sizeHint().width(), below.y()));
    return menu;
}

void ItemListPage::addSelectionToggle(QMenu* menu) {
    const bool on = selectionMode();
    // Icon and text are fixed when the menu is built, while the action reads the mode again when
    // it is chosen.
    MenuItems::addIconItem(menu, on ? Icons::CheckBox : Icons::CheckBoxBlank, Theme::lightBlue,
                           on ? QStringLiteral("Выбрать/Отменить") : QStringLiteral("Отменить/Выбрать"), true,
                           [this] { setSelectionMode(!selectionMode()); });
}

void ItemListPage::detailMade(WindowOverlay* detail, std::optional<std::int64_t> id) {
    // The pointer clears itself when the detail is destroyed, but the id stays, so the two have to
    // be checked together before the id is used.
    m_detail = detail;
    m_detailItem = id;
}

void ItemListPage::showDetailBeside(WindowOverlay* detail) {
    // A detail from elsewhere clears the mark. The test for null is needed because m_detail is
    // null too once its detail is gone: the two would compare equal and the old item's row would
    // be marked.
    m_model->setOpenItem(detail && detail == m_detail ? m_detailItem : std::nullopt);
}

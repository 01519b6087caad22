/*
 * Rebuilds one group of an entry list as widgets from two sources: the group in the EntryListModel
 * and the flags in the session state. A rebuild empties the layout, adds the header, then adds
 * either a widget per entry or one item view, and puts the keyboard focus back. Gestures on either
 * form of row end in the same tap methods, which take the entry's index in the group. Collapsing
 * and marking change the shared state first and then refresh the display. Adds and edits leave as
 * signals carrying a route, while a deletion goes through a confirmation to the session.
 */
#include "MealGroupView.h"

#include "EntryRowsModel.h"
#include "EntryRowsView.h"
#include "KcalColumn.h"
#include "ListMetrics.h"
#include "SummaryRows.h"
#include "core/buffer/BufferOperations.h"
#include "core/nutrition/EntryListModel.h"
#include "core/nutrition/NutritionFormat.h"
#include "core/nutrition/Portion.h"
#include "ui/kit/CommandKeys.h"
#include "ui/kit/ConfirmDialog.h"
#include "ui/kit/Divider.h"
#include "ui/kit/FocusPlace.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/Icons.h"
#include "ui/kit/LayoutCleaner.h"
#include "ui/kit/MenuItems.h"
#include "ui/kit/SelectionCheckBox.h"
#include "ui/kit/Tappable.h"
#include "ui/kit/Theme.h"
#include "ui/kit/WrappingLabel.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/UndoMessage.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcEntryList, "pelmora.entrylist")

MealGroupView::MealGroupView(AppSession& session, EntryListModel& model, std::int64_t owner, int groupIndex,
                             QWidget* parent)
    : QWidget(parent), m_session(session), m_model(model), m_owner(owner), m_groupIndex(groupIndex) {
    setObjectName(QStringLiteral("mealGroup%1").arg(groupIndex));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Comes after the layout is set, because rebuild() clears and refills the layout of this
    // widget.
    rebuild();
}

// Looked up again on each call instead of being kept, so it follows changes in the model.
// m_groupIndex must name an existing group, and the reference should not be held across a change
// of the entries.
const MealGroup& MealGroupView::group() const {
    return m_model.groups().at(m_groupIndex);
}

EntryRoute MealGroupView::route(const QString& title) const {
    return {m_model.mode(), m_owner, slot(), title};
}

int MealGroupView::slot() const {
    return static_cast<int>(group().slot);
}

// The flag is found by slot, not by group index, so views in one session that show the same slot
// share it.
bool MealGroupView::isCollapsed() const {
    // An empty group is shown collapsed without closing its slot in the other lists: beside the
    // day, the empty Buffer would otherwise close the day's meals at each of its rebuilds.
    return group().entries.isEmpty() || m_session.state.collapsedSlots[slot()];
}

// Empties the layout but keeps it for the next build. The pointers are reset with it because other
// methods read them as state: a null m_rowsModel means widget rows, and a null m_header means
// nothing is shown. The rows model is a child of its view, so it needs no deletion of its own.
void MealGroupView::clear() {
    LayoutCleaner::clear(layout());
    m_header = nullptr;
    m_rowsView = nullptr;
    m_rowsModel = nullptr;
    m_rows.clear();
}

void MealGroupView::rebuild() {
    // Opened, closed or marked, the group keeps the keyboard where it was.
    const FocusPlace focus = FocusPlace::take(this);
    // The focus is noted before this call, since clearing takes away the widget that may hold it.
    clear();
    AppState& state = m_session.state;
    const MealGroup& g = group();
    const bool collapsed = isCollapsed();
    // The cast holds because the constructor installs a QVBoxLayout and clear() only empties it.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());

    // In the short view an empty group gets no header and no divider below, and as it counts as
    // collapsed it gets no rows either, so showsHeader() is false.
    if (!g.entries.isEmpty() || state.fullView()) {
        m_header = buildHeader(collapsed);
        layout->addWidget(m_header);
    }
    // The limit itself still gets widgets: 100 entries make 100 row widgets, 101 make one item
    // view. Just one of m_rows and m_rowsView is filled for an open group, which focusedEntry()
    // and openEntryMenu() rely on.
    if (!collapsed && g.count() > ListMetrics::widgetRowLimit) {
        layout->addWidget(buildRowsView());
    } else if (!collapsed) {
        auto* rows = new QWidget(this);
        rows->setObjectName(QStringLiteral("entryRows"));
        Theme::setBackground(rows, Theme::entryRows);
        auto* rowLayout = new QVBoxLayout(rows);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(0);
        for (int i = 0; i < g.count(); ++i) {
            // Dividers go between rows, so 3 entries have 2 of them. They are not put in m_rows,
            // which keeps a row's position there equal to its entry's index.
            if (i > 0)
                rowLayout->addWidget(Divider::make(rows, 1, Theme::rowDivider));
            m_rows.append(buildRow(i));
            rowLayout->addWidget(m_rows.last());
        }
        layout->addWidget(rows);
    }
    if (!g.entries.isEmpty() || state.fullView())
        layout->addWidget(Divider::make(this, 4, Theme::background));
    if (!collapsed)
        layout->addSpacing(10);
    // Has to be last: the new rows must exist before one of them can take the focus.
    focus.restore(this);
}

// Lays two separate tap areas side by side: the title with the sums, which takes the spare width,
// and the kcal with the add icon. The add area is there for an empty group too.
QWidget* MealGroupView::buildHeader(bool collapsed) {
    const MealGroup& g = group();
    const AppState& state = m_session.state;
    const bool hasEntries = !g.entries.isEmpty();
    const QString title =
        m_model.mode() == ListMode::Recipe ? QStringLiteral("Ингридиенты") : MealSlots::names().value(slot());

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("groupHeader"));
    header->setFixedHeight(50);
    Theme::setBackground(header, collapsed ? Theme::groupHeaderCollapsed : Theme::groupHeaderExpanded);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // Title and sums: a tap collapses or expands a group that has entries. An empty group has
    // nothing to open: its title is no control.
    QWidget* toggle = hasEntries ? new Tappable(header) : new QWidget(header);
    toggle->setObjectName(QStringLiteral("headerToggle"));
    toggle->setAccessibleName(hasEntries ? (collapsed ? QStringLiteral("Развернуть «%1»").arg(title)
                                                      : QStringLiteral("Свернуть «%1»").arg(title))
                                         : title);
    auto* column = new QVBoxLayout(toggle);
    column->setContentsMargins(ListMetrics::rowLeft + 4, 4, 0, 4);
    column->setSpacing(2);
    column->addWidget(SummaryRows::countLabel(title, g.count(), 18, toggle));
    if (hasEntries) {
        auto* sums = new QHBoxLayout;
        sums->setSpacing(0);
        if (!collapsed) {
            auto* arrow = new QLabel(toggle);
            // Narrower than its column, so that a gap stays before the weight.
            arrow->setPixmap(QPixmap(QStringLiteral(":/assets/collapsed.png"))
                                 .scaled(10, 5, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            arrow->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // The column is 25 - 6 - 4 = 15 wide. With the left margin of 6 + 4 = 10 the weight
            // starts at 25, which is leftGap. The arrow fits in 10, leaving 5 as the gap. The
            // collapsed header adds the same 15 as plain spacing, so the weight does not shift
            // when the group opens.
            arrow->setFixedWidth(ListMetrics::leftGap - ListMetrics::rowLeft - 4);
            sums->addWidget(arrow);
        } else {
            sums->addSpacing(ListMetrics::leftGap - ListMetrics::rowLeft - 4);
        }
        SummaryRows::addAmounts(sums, g.weight, ListMetrics::weight, QStringLiteral("groupWeight"), g.protein,
                                g.fat, g.carb, state.fullView(), toggle);
        column->addLayout(sums);
    }
    row->addWidget(toggle, 1);
    // The cast gives null for the plain widget of an empty group, which therefore gets no
    // connection.
    if (auto* tappable = qobject_cast<Tappable*>(toggle))
        connect(tappable, &Tappable::tapped, this, &MealGroupView::tapHeader);

    // The add area: the group's kcal and the add icon.
    auto* add = new Tappable(header);
    add->setObjectName(QStringLiteral("addArea"));
    add->setAccessibleName(m_model.mode() == ListMode::Recipe ? QStringLiteral("Добавить ингредиент")
                                                              : QStringLiteral("Добавить в «%1»").arg(title));
    add->setToolTip(add->accessibleName());
    auto* addRow = new QHBoxLayout(add);
    addRow->setContentsMargins(0, 0, 0, 0);
    addRow->setSpacing(0);
    // The flag is false even in the day's full view, so the group's sum has no share badge; those
    // stand on the rows.
    addRow->addWidget(KcalColumn::make(g.kcal, Theme::lightGrey, false, add, ListMetrics::totalKcal));
    addRow->addSpacing(5);
    auto* plus = new QLabel(add);
    plus->setPixmap(Icons::pixmap(Icons::Add, Theme::lightBlue, 24));
    plus->setFixedWidth(24);
    addRow->addWidget(plus);
    addRow->addSpacing(ListMetrics::rightPadding);
    row->addWidget(add);
    connect(add, &Tappable::tapped, this, &MealGroupView::tapAdd);
    return header;
}

// Builds the row for the entry at this index and ties its controls to the index, not to the entry.
// The connections are right only while the order of the entries stays the same, so a changed list
// needs a rebuild.
QWidget* MealGroupView::buildRow(int index) {
    const Eat& entry = group().entries.at(index);
    const AppState& state = m_session.state;
    const bool selecting = state.entrySelectMode();
    const Portion portion = Portion::of(entry);

    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("entryRow%1").arg(index));
    // An entry with an id keeps its key when its index shifts: id 42 at row 3 still has key 42
    // after an earlier row is deleted. Without an id the index has to serve.
    row->setProperty(FocusPlace::rowKeyProperty,
                     entry.id ? QVariant::fromValue<qlonglong>(*entry.id) : QVariant(index));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(ListMetrics::rowLeft, 6, ListMetrics::rightPadding, 6);
    layout->setSpacing(0);

    auto* body = new Tappable(row);
    body->setObjectName(QStringLiteral("entryBody"));
    body->setAccessibleName(entry.name + QStringLiteral(", ") + NutritionFormat::weight(entry.weight) +
                            QStringLiteral(" г."));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // A name wraps, inside a long word too: the row never grows wider than the list.
    auto* name = new WrappingLabel(entry.name, body);
    name->setFont(Theme::font(16));
    Theme::setTextColor(name, Theme::lightGrey);
    name->setContentsMargins(selecting ? 0 : ListMetrics::nameIndent, 0, 0, 0);
    name->setObjectName(QStringLiteral("entryName"));
    column->addWidget(name);
    auto* values = new QHBoxLayout;
    values->setSpacing(0);
    // Outside selection mode this is 25 - 6 = 19, which with the row's left margin of 6 puts the
    // weight at 25, under the weight of the header. In selection mode it starts at 6 + 5 = 11.
    values->addSpacing(selecting ? 5 : ListMetrics::leftGap - ListMetrics::rowLeft);
    SummaryRows::addAmounts(values, entry.weight, ListMetrics::rowWeight, QStringLiteral("entryWeight"),
                            portion.protein, portion.fat, portion.carb, state.fullView(), body);
    column->addLayout(values);
    layout->addWidget(body, 1);
    connect(body, &Tappable::tapped, this, [this, index] { tapEntry(index); });

    // The kcal and the delete mark, which a tap deletes by; selecting, the kcal beside the check
    // box, which alone marks: nothing there to press.
    QWidget* end = selecting ? new QWidget(row) : new Tappable(row);
    end->setObjectName(QStringLiteral("entryEnd"));
    end->setAccessibleName(selecting ? NutritionFormat::kcal(portion.kcal) + QStringLiteral(" ккал")
                                     : QStringLiteral("Удалить ") + entry.name);
    auto* endRow = new QHBoxLayout(end);
    endRow->setContentsMargins(0, 0, 0, 0);
    endRow->setSpacing(0);
    endRow->addWidget(KcalColumn::make(portion.kcal, Theme::lighterGrey,
                                       m_model.mode() == ListMode::Day && state.fullView(), end));
    endRow->addSpacing(ListMetrics::markGap);
    if (selecting) {
        // The lists' own check box: a light border that stands out on the teal rows.
        auto* box = new SelectionCheckBox(end);
        box->setObjectName(QStringLiteral("entryCheck"));
        box->setAccessibleName(QStringLiteral("Выбрать ") + entry.name);
        // Set before the signal is connected. Otherwise a box that starts out checked would call
        // setEntrySelected() and start another rebuild in the middle of this one.
        box->setChecked(m_model.isSelected(m_groupIndex, index));
        box->setFixedWidth(ListMetrics::mark);
        connect(box, &QCheckBox::toggled, this, [this, index](bool on) { setEntrySelected(index, on); });
        endRow->addWidget(box);
    } else {
        auto* mark = new QLabel(end);
        mark->setObjectName(QStringLiteral("deleteMark"));
        mark->setPixmap(Icons::pixmap(Icons::DeleteForever, Theme::lightGrey, ListMetrics::mark));
        mark->setFixedWidth(ListMetrics::mark);
        endRow->addWidget(mark);
    }
    layout->addWidget(end);
    // In selection mode the end is a plain widget, so the cast gives null and no deletion is
    // connected.
    if (auto* deletes = qobject_cast<Tappable*>(end))
        connect(deletes, &Tappable::tapped, this, [this, index] { tapDelete(index); });
    return row;
}

// The view's constructor takes the model as its child. Selection mode and full view are passed in
// as they are now, so a change of either needs a rebuild to show.
QWidget* MealGroupView::buildRowsView() {
    const AppState& state = m_session.state;
    m_rowsModel = new EntryRowsModel(m_model, m_groupIndex, state.entrySelectMode());
    m_rowsView = new EntryRowsView(m_rowsModel, state.fullView(),
                                   m_model.mode() == ListMode::Day && state.fullView(), this);
    m_rowsView->setAccessibleName(m_model.mode() == ListMode::Recipe ? QStringLiteral("Ингридиенты")
                                                                     : MealSlots::names().value(slot()));
    connect(m_rowsView, &EntryRowsView::entryTapped, this, &MealGroupView::tapEntry);
    // In selection mode the end of the row is its check box, so a tap there toggles the mark as a
    // tap on the name does. tapDelete() alone would ignore it.
    connect(m_rowsView, &EntryRowsView::deleteTapped, this, [this](int index) {
        if (m_session.state.entrySelectMode())
            tapEntry(index);
        else
            tapDelete(index);
    });
    connect(m_rowsView, &EntryRowsView::deleteRequested, this, &MealGroupView::tapDelete);
    connect(m_rowsView, &EntryRowsView::menuRequested, this,
            [this](int index, std::optional<QPoint> at) { openEntryMenu(index, at); });
    return m_rowsView;
}

// The item view is told about the one row. Widget rows have no such path, so the whole group is
// built again, at most 100 rows.
void MealGroupView::markChanged(int index) {
    if (m_rowsModel)
        m_rowsModel->markChanged(index);
    else
        rebuild();
}

// An empty group is left alone: it is shown collapsed whatever its flag says, so a flip would
// change nothing here yet still alter the shared state.
void MealGroupView::tapHeader() {
    if (group().entries.isEmpty())
        return;
    // Taken by reference so that the flip lands in the session state, where isCollapsed() reads it
    // during the rebuild.
    auto& collapsed = m_session.state.collapsedSlots[slot()];
    collapsed = !collapsed;
    rebuild();
}

void MealGroupView::tapAdd() {
    emit addRequested(route(QStringLiteral("Добавить")));
}

// Toggles the mark in selection mode and asks for an edit otherwise. The mode is read at the time
// of the tap, not when the row was built.
void MealGroupView::tapEntry(int index) {
    AppState& state = m_session.state;
    if (state.entrySelectMode()) {
        m_model.setSelected(m_groupIndex, index, !m_model.isSelected(m_groupIndex, index));
        markChanged(index);
        return;
    }
    // A copy, because a receiver of the signal may change the list while it still uses the entry.
    const Eat entry = group().entries.at(index);
    qCDebug(lcEntryList).noquote() << entry.toString();
    emit editRequested(route(QStringLiteral("Изменить")), entry);
}

// Asks first and deletes in the callback. That callback holds copies of the entry and the mode and
// does not capture this view, so it does not depend on the group or the index staying as they
// were. It does use the session and the window, which must still exist when it runs.
void MealGroupView::tapDelete(int index) {
    AppState& state = m_session.state;
    if (state.entrySelectMode())
        return;
    const Eat entry = group().entries.at(index);
    qCDebug(lcEntryList).noquote() << entry.toString();
    const ListMode mode = m_model.mode();
    AppSession& session = m_session;
    QWidget* context = window();
    ConfirmDialog::confirm(
        this,
        QStringLiteral("Вы действительно хотите удалить \n ") + entry.name + QStringLiteral("  ") +
            NutritionFormat::weight(entry.weight) + QStringLiteral(" г.") + QStringLiteral(" ?"),
        [&session, context, entry, mode] {
            // Deletion goes by id, so for an entry without one the callback ends here.
            if (!entry.id)
                return;
            // Read before the deletion, so that the undo message gets the count from before this
            // step. The message appears only if guarded() returns true.
            const std::uint64_t made = session.history.stepsMade();
            if (guarded(context, [&] { session.deleteEntry(mode, *entry.id); }))
                UndoMessage::show(context, session.history, made, QStringLiteral("Удалено: ") + entry.name);
        });
}

// Sets the mark to a given value, as the check box reports it, where tapEntry() flips whatever is
// there.
void MealGroupView::setEntrySelected(int index, bool selected) {
    m_model.setSelected(m_groupIndex, index, selected);
    markChanged(index);
}

int MealGroupView::focusedEntry() const {
    const QWidget* focus = QApplication::focusWidget();
    // The null check is needed: with no focus and no item view both pointers are null and would
    // compare equal. A focused view without a current row gives -1.
    if (m_rowsView && focus == m_rowsView)
        return m_rowsView->currentIndex().isValid() ? m_rowsView->currentIndex().row() : -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        // The focus sits on a control inside the row, such as its body or its end, so the row is
        // found as an ancestor.
        if (m_rows.at(i)->isAncestorOf(focus))
            return i;
    }
    return -1;
}

// Returns null in selection mode and for an index outside the group, which callers take as no menu
// opened.
QMenu* MealGroupView::openEntryMenu(int index, std::optional<QPoint> at) {
    if (m_session.state.entrySelectMode() || index < 0 || index >= group().count())
        return nullptr;
    const Eat entry = group().entries.at(index);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("entryMenu"));
    menu->setTitle(entry.name);
    // The menu deletes itself on closing, so the returned pointer is good only while it is open.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    Theme::styleMenu(menu);
    MenuItems::addIconItem(menu, Icons::Edit, Theme::lightBlue, QStringLiteral("Изменить"), true,
                           [this, index] { tapEntry(index); });
    // A list that is the Buffer itself offers no transfer to it. The entry is captured by value,
    // since the action runs after this method has returned.
    if (m_model.mode() != ListMode::Buffer) {
        ExchangeBuffer& buffer = m_session.buffer;
        const char32_t list = m_model.mode() == ListMode::Day      ? Icons::Plan
                              : m_model.mode() == ListMode::Ration ? Icons::Rations
                                                                   : Icons::Recipes;
        MenuItems::addTransferRow(
            menu, list, MenuItems::planColor(), MenuItems::Mark::Plus, Icons::Buffer,
            MenuItems::bufferColor(), QStringLiteral("Добавить к Буферу"), true, [&buffer, entry] {
                buffer.edit([&](QList<Eat>& entries) { Buffer::appendToBuffer(entries, {entry}); });
            });
    }
    QAction* remove =
        MenuItems::addIconItem(menu, Icons::Delete, MenuItems::deleteColor(), QStringLiteral("Удалить"), true,
                               [this, index] { tapDelete(index); });
    MenuItems::showKeys(remove, CommandKeys::text(CommandKeys::Command::Delete));
    // If no row is found the rectangle stays null. Its right and bottom are -1, so the point
    // becomes (0, 0) of this view.
    if (!at) {
        // Below the row, at its right end, as the rows' own menus open.
        QRect row;
        QWidget* on = this;
        if (m_rowsView) {
            row = m_rowsView->visualRect(m_rowsView->model()->index(index, 0));
            on = m_rowsView->viewport();
        } else if (index < m_rows.size()) {
            row = m_rows.at(index)->geometry();
            on = m_rows.at(index)->parentWidget();
        }
        // QRect's right and bottom are the last pixels inside, hence the + 1. A row at (0, 41)
        // sized 300 by 40 gives (300, 81), and a menu 200 wide then starts at 100, so the right
        // edges meet. Each rectangle is mapped from the widget whose coordinates it is in: the
        // viewport or the rows' parent.
        const QPoint below = on->mapToGlobal(QPoint(row.right() + 1, row.bottom() + 1));
        at = QPoint(below.x() - menu->sizeHint().width(), below.y());
    }
    // popup() returns at once instead of waiting for a choice, so the caller gets the menu while
    // it is open.
    menu->popup(*at);
    return menu;
}

namespace {

// The menu key counts with any modifiers, F10 with Shift alone: Ctrl+Shift+F10 does not match.
bool isMenuKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Menu ||
           (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
}

} // namespace

// Serves the widget rows, whose focused control passes unused keys up to its parents. The item
// view handles Delete itself and does not pass it on, so one press does not ask twice. With the
// focus on the header the index is -1 and the key goes to the base class.
void MealGroupView::keyPressEvent(QKeyEvent* event) {
    // The keys a row's controls leave to it.
    const int index = focusedEntry();
    if (index >= 0 && event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        tapDelete(index);
        return;
    }
    if (index >= 0 && isMenuKey(event)) {
        openEntryMenu(index);
        return;
    }
    QWidget::keyPressEvent(event);
}

// A mouse click is matched by position, a request from the keyboard by focus. In an item view
// m_rows is empty, so a click finds no row here; its menus arrive through menuRequested.
void MealGroupView::contextMenuEvent(QContextMenuEvent* event) {
    int index = -1;
    if (event->reason() == QContextMenuEvent::Mouse) {
        for (int i = 0; i < m_rows.size(); ++i) {
            // A row's geometry is relative to its parent, so the click is mapped there first. A
            // click on a divider or the header matches no row.
            if (m_rows.at(i)->geometry().contains(m_rows.at(i)->parentWidget()->mapFrom(this, event->pos())))
                index = i;
        }
    } else {
        index = focusedEntry();
    }
    // Without a position the menu opens below the row. When no menu opens, as in selection mode,
    // the event goes on to the base class, which leaves it to the parent widget.
    if (index >= 0 && openEntryMenu(index, event->reason() == QContextMenuEvent::Mouse
                                               ? std::optional<QPoint>(event->globalPos())
                                               : std::nullopt)) {
        event->accept();
        return;
    }
    QWidget::contextMenuEvent(event);
}

/*
 * Gives a list view its keyboard, pointer and screen reader behaviour, with the rows' actions left
 * to subclasses. Keys, right clicks and accessibility actions end in the same two virtual methods,
 * pressRow() and openRowMenu(). For a screen reader, a factory supplies RowsAccessible for the
 * view, which hands out one RowAccessible per row through accessibleRow(). These are kept by row
 * number in m_accessibleRows, so they are dropped whenever the model's rows change or move.
 * reachable() decides in both classes whether rows count as visible and can be acted on.
 */
#include "RowListView.h"

#include "FullPageOverlay.h"

#include <QAccessibleEvent>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPointer>

namespace {

// A row of the list.
class RowAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RowAccessible(RowListView* view, int row) : m_view(view), m_row(row) {}

    // A screen reader may hold this interface after the view is gone or the model has shrunk. The
    // QPointer and the row check turn that into an invalid object, and the methods that use
    // index() check this first.
    bool isValid() const override { return m_view && m_view->model() && m_row < m_view->model()->rowCount(); }
    // A row is drawn by the delegate and has no QObject of its own, so Qt knows it by the
    // registered id and not by an object.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name || !isValid())
            return {};
        const QModelIndex at = index();
        const QString spoken = at.data(Qt::AccessibleTextRole).toString();
        // A model without an accessible text for the row falls back to the text it displays.
        return spoken.isEmpty() ? at.data(Qt::DisplayRole).toString() : spoken;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect drawn = m_view->visualRect(index());
        // visualRect() answers in viewport coordinates, while accessibility expects screen
        // coordinates.
        return {m_view->viewport()->mapToGlobal(drawn.topLeft()), drawn.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        // An unreachable row stays valid but returns early, without focus, selection or check
        // state.
        if (!m_view->reachable()) {
            // Not shown, or behind a page over the window: neither seen nor focused.
            state.invisible = state.offscreen = true;
            return state;
        }
        state.focused = m_view->focusedRow() == m_row;
        // Selected means the item open beside the list, as the model tells it under openRole, and
        // not the view's own selection.
        state.selected = index().data(RowListView::openRole).toBool();
        // A row scrolled out of the viewport is offscreen but not invisible, so it can still be
        // pressed.
        if (!m_view->viewport()->rect().intersects(m_view->visualRect(index())))
            state.offscreen = true;
        if (checkable()) {
            state.checkable = true;
            state.checked = index().data(Qt::CheckStateRole).toInt() == Qt::Checked;
        }
        if (m_view->hasRowMenus())
            state.hasPopup = true;
        return state;
    }

    // The cast matters: the action interface is a second base class, so its address differs from
    // that of the object itself.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override {
        QStringList names{pressAction()};
        if (checkable())
            names << toggleAction();
        if (m_view && m_view->hasRowMenus())
            names << showMenuAction();
        return names;
    }
    void doAction(const QString& action) override {
        // Checked again at the moment of the action, since a page may have covered the list after
        // the reader fetched the row.
        if (!isValid() || !m_view->reachable())
            return;
        // Toggling goes through pressRow() too, so a subclass with checkable rows has to change
        // the mark there.
        if (action == pressAction() || (action == toggleAction() && checkable()))
            m_view->pressRow(m_row);
        else if (action == showMenuAction())
            m_view->openRowMenu(m_row, std::nullopt);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    const RowListView* view() const { return m_view; }
    int row() const { return m_row; }

private:
    QModelIndex index() const { return m_view->model()->index(m_row, 0, m_view->rootIndex()); }
    bool checkable() const { return isValid() && (index().flags() & Qt::ItemIsUserCheckable); }

    QPointer<RowListView> m_view;
    int m_row;
};

// The list: its rows are its children (not its viewport and scroll bars).
class RowsAccessible final : public QAccessibleWidget {
public:
    explicit RowsAccessible(RowListView* view) : QAccessibleWidget(view, QAccessible::List) {}

    int childCount() const override {
        return view()->model() ? view()->model()->rowCount(view()->rootIndex()) : 0;
    }
    QAccessibleInterface* child(int index) const override {
        // Readers may ask past the end: with 3 rows, index 2 gives a row and index 3 gives null.
        return index >= 0 && index < childCount() ? view()->accessibleRow(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* row = dynamic_cast<const RowAccessible*>(child);
        // A row counts only if it belongs to this very list; a row of another list, or one that is
        // no longer valid, gives -1.
        return row && row->view() == view() && row->isValid() ? row->row() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex at = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        // A point below the last row has no index and so no child.
        return at.isValid() ? child(at.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const int row = view()->focusedRow();
        // Without the list's focus, or behind a covering page, no row is reported as focused.
        return row >= 0 && view()->reachable() ? view()->accessibleRow(row) : nullptr;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (!view()->reachable())
            state.invisible = state.offscreen = true;
        return state;
    }

private:
    RowListView* view() const { return static_cast<RowListView*>(widget()); }
};

// Qt asks factories with the object's class name and then those of its base classes, so subclasses
// of RowListView are served as well. Null leaves other classes to the other factories.
QAccessibleInterface* rowListInterface(const QString& className, QObject* object) {
    if (className == u"RowListView")
        return new RowsAccessible(static_cast<RowListView*>(object));
    return nullptr;
}

} // namespace

RowListView::RowListView(QWidget* parent) : QListView(parent) {
    // The static variable installs the factory once, with the first list created, however many
    // lists follow.
    static const bool installed = [] {
        QAccessible::installFactory(rowListInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

RowListView::~RowListView() {
    // Registered interfaces belong to Qt's accessibility cache and would otherwise remain there
    // after the view.
    forgetAccessibleRows();
}

void RowListView::setModel(QAbstractItemModel* model) {
    if (this->model())
        disconnect(this->model(), nullptr, this, nullptr);
    // The kept interfaces stand for rows of the previous model, so they go before the new one is
    // set.
    forgetAccessibleRows();
    QListView::setModel(model);
    if (!model)
        return;
    // Other rows: a screen reader gets new interfaces for them.
    connect(model, &QAbstractItemModel::modelReset, this, &RowListView::forgetAccessibleRows);
    connect(model, &QAbstractItemModel::layoutChanged, this, &RowListView::forgetAccessibleRows);
    connect(model, &QAbstractItemModel::rowsInserted, this, &RowListView::forgetAccessibleRows);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &RowListView::forgetAccessibleRows);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                // Only a change that names openRole is announced, so the model has to list that
                // role in dataChanged. Without an active screen reader no interfaces are created
                // for nothing.
                if (!QAccessible::isActive() || !roles.contains(openRole))
                    return;
                // One event per row of the range: a change from row 2 to row 4 sends three. The
                // event says that the selected state changed; the reader takes the new value from
                // state().
                for (int row = from.row(); row <= to.row(); ++row) {
                    QAccessible::State selected;
                    selected.selected = true;
                    QAccessibleStateChangeEvent event(accessibleRow(row), selected);
                    QAccessible::updateAccessibility(&event);
                }
            });
}

void RowListView::pressRow(int) {}

bool RowListView::openRowMenu(int, std::optional<QPoint>) {
    return false;
}

// Being enabled is required as well, so a disabled list is reported to a screen reader as not
// shown.
bool RowListView::reachable() const {
    return isVisible() && isEnabled() && !FullPageOverlay::covers(this);
}

int RowListView::focusedRow() const {
    return hasFocus() && currentIndex().isValid() ? currentIndex().row() : -1;
}

QAccessibleInterface* RowListView::accessibleRow(int row) const {
    // The same row gives the same interface on each request, so a reader can recognise it. The id
    // is looked up again because Qt may have deleted the interface behind it; then a new one is
    // registered in its place.
    if (const auto kept = m_accessibleRows.constFind(row); kept != m_accessibleRows.constEnd()) {
        if (QAccessibleInterface* face = QAccessible::accessibleInterface(kept.value()))
            return face;
    }
    auto* face = new RowAccessible(const_cast<RowListView*>(this), row);
    // Registering hands ownership to Qt. The hash keeps just the id, and forgetAccessibleRows()
    // deletes through it.
    m_accessibleRows.insert(row, QAccessible::registerAccessibleInterface(face));
    return face;
}

void RowListView::forgetAccessibleRows() {
    for (const QAccessible::Id id : std::as_const(m_accessibleRows))
        QAccessible::deleteAccessibleInterface(id);
    m_accessibleRows.clear();
}

void RowListView::keyPressEvent(QKeyEvent* event) {
    const int row = currentIndex().isValid() ? currentIndex().row() : -1;
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey && hasRowMenus()) {
        if (row >= 0)
            openRowMenu(row, std::nullopt);
        // With row menus the key is used up even when no row is current, so it does not travel on
        // to the parent.
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        if (row >= 0) {
            pressRow(row);
            return;
        }
    }
    // Return, Enter and Space also get here when there is no current row to press.
    QListView::keyPressEvent(event);
}

void RowListView::contextMenuEvent(QContextMenuEvent* event) {
    if (!hasRowMenus()) {
        QListView::contextMenuEvent(event);
        return;
    }
    // The pointer's row, or from the keyboard the current one.
    if (event->reason() == QContextMenuEvent::Mouse) {
        // The viewport hands its events on in its own coordinates.
        const QModelIndex at = indexAt(event->pos());
        if (at.isValid()) {
            // The clicked row becomes current before its menu opens, so the keyboard continues
            // from the row the menu belongs to.
            setCurrentIndex(at);
            openRowMenu(at.row(), event->globalPos());
        }
    } else if (currentIndex().isValid()) {
        openRowMenu(currentIndex().row(), std::nullopt);
    }
    // A right click on empty space opens nothing but is still accepted, so no menu of a parent
    // appears instead.
    event->accept();
}

/*
 * Presents an item list to assistive tools as a tree of three levels: the list, its rows, and the
 * one control at the end of each row. A part stores just its view, row number and kind, and reads
 * text, geometry and state from the view and its model when asked. Parent, child and focus lookups
 * go through the view's accessiblePart, which keeps the interfaces alive between calls. An action
 * requested from outside ends in the view's press, as a mouse tap or a key does.
 */
#include "ItemRowsAccessible.h"

#include "ItemRowsModel.h"
#include "ItemRowsView.h"
#include "ui/kit/FullPageOverlay.h"

#include <QAccessibleWidget>
#include <QPointer>

namespace ItemRowsAccessible {

namespace {

// Only adds marks, so an off-screen mark the caller has already set for a scrolled-out row
// survives when the list itself is uncovered.
QAccessible::State coveredState(QAccessible::State state, const ItemRowsView* view) {
    if (!view || !view->isVisible() || FullPageOverlay::covers(view))
        state.invisible = state.offscreen = true;
    return state;
}

// A row, or the menu button or check box at its end.
class RowPartAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RowPartAccessible(ItemRowsView* view, int row, ItemRowPart part)
        : m_view(view), m_row(row), m_part(part) {}

    // A part is bound to a row number, not to an item: in a list of 5 rows, row 4 is valid and row
    // 5 is not.
    bool isValid() const override { return m_view && m_row < m_view->rowsModel()->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }

    // The end part hangs under the body of its own row, and the body under the list. child() and
    // indexOfChild() must agree with this for a tool to walk the tree both ways.
    QAccessibleInterface* parent() const override {
        if (!m_view)
            return nullptr;
        return m_part == ItemRowPart::Body ? QAccessible::queryAccessibleInterface(m_view.data())
                                           : m_view->accessiblePart(m_row, ItemRowPart::Body);
    }
    int childCount() const override { return m_part == ItemRowPart::Body && isValid() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && childCount() == 1 ? m_view->accessiblePart(m_row, ItemRowPart::End) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Comparing pointers is enough because the view hands out the same interface for a row and
        // part until it forgets its parts.
        return child && childCount() == 1 && child == m_view->accessiblePart(m_row, ItemRowPart::End) ? 0
                                                                                                      : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* end = child(0);
        return end && end->rect().contains(x, y) ? end : nullptr;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name || !isValid())
            return {};
        const ItemRowsModel* model = m_view->rowsModel();
        if (m_part == ItemRowPart::Body)
            return model->spoken(m_row);
        const QString name = model->row(m_row).name;
        return (model->selecting() ? QStringLiteral("Выбрать: ") : QStringLiteral("Меню: ")) + name;
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect drawn = m_view->partRect(m_row, m_part);
        // As a list item the body takes the row's whole rectangle, not just the drawn body, so
        // that its child, the end part, lies inside it.
        const QRect row = m_part == ItemRowPart::Body ? m_view->rowRect(m_row) : drawn;
        return {m_view->viewport()->mapToGlobal(row.topLeft()), row.size()};
    }
    QAccessible::Role role() const override {
        if (m_part == ItemRowPart::Body)
            return QAccessible::ListItem;
        return selecting() ? QAccessible::CheckBox : QAccessible::ButtonMenu;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        // Row, part and keyboard focus must all match, so at most one part of a list reports the
        // focus.
        state.focused =
            m_view->hasFocus() && m_view->focusedRow() == m_row && m_view->focusedPart() == m_part;
        if (!m_view->viewport()->rect().intersects(m_view->rowRect(m_row)))
            state.offscreen = true;
        // The item open in the detail beside the list.
        if (m_part == ItemRowPart::Body)
            state.selected = m_view->rowsModel()->openRow() == m_row;
        if (m_part == ItemRowPart::End) {
            if (selecting()) {
                state.checkable = true;
                state.checked = m_view->rowsModel()->isFlagged(m_row);
            } else {
                state.hasPopup = true;
                state.expanded = m_view->hasOpenMenu(m_row);
            }
        }
        return coveredState(state, m_view);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    // doAction accepts only a name listed here for the present mode, so asking a check box to show
    // a menu does nothing, while on a menu button that does the same as pressing it.
    QStringList actionNames() const override {
        if (m_part == ItemRowPart::Body)
            return {pressAction()};
        return selecting() ? QStringList{toggleAction()} : QStringList{pressAction(), showMenuAction()};
    }
    void doAction(const QString& action) override {
        // Requests arrive outside normal input handling, so a hidden, disabled or covered list has
        // to be refused here; press() checks only the row number.
        if (isValid() && m_view->reachable() && actionNames().contains(action))
            m_view->press(m_row, m_part);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    const ItemRowsView* view() const { return m_view; }
    int row() const { return m_row; }
    ItemRowPart part() const { return m_part; }

private:
    bool selecting() const { return m_view && m_view->rowsModel()->selecting(); }

    // Turns null when the view is destroyed, hence the tests before each use.
    QPointer<ItemRowsView> m_view;
    int m_row;
    ItemRowPart m_part;
};

// The list: its rows are its children (not its viewport and scroll bar).
class RowsViewAccessible final : public QAccessibleWidget {
public:
    explicit RowsViewAccessible(ItemRowsView* view) : QAccessibleWidget(view, QAccessible::List) {}

    int childCount() const override { return view()->rowsModel()->rowCount(); }
    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < childCount() ? view()->accessiblePart(index, ItemRowPart::Body)
                                                  : nullptr;
    }
    // An end part gives -1 as well, being a child of its row and not of the list; so does a part
    // of another list.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* part = dynamic_cast<const RowPartAccessible*>(child);
        return part && part->view() == view() && part->part() == ItemRowPart::Body && part->isValid()
                   ? part->row()
                   : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row()) : nullptr;
    }
    // Returns the focused part itself, which may be an end part and so a grandchild of the list.
    QAccessibleInterface* focusChild() const override {
        if (!view()->hasFocus() || view()->focusedRow() < 0)
            return nullptr;
        return view()->accessiblePart(view()->focusedRow(), view()->focusedPart());
    }
    QAccessible::State state() const override { return coveredState(QAccessibleWidget::state(), view()); }

private:
    ItemRowsView* view() const { return static_cast<ItemRowsView*>(widget()); }
};

// Qt offers each class name up the object's inheritance chain; null leaves the question to other
// factories and base classes.
QAccessibleInterface* listInterface(const QString& className, QObject* object) {
    if (className == u"ItemRowsView")
        return new RowsViewAccessible(static_cast<ItemRowsView*>(object));
    return nullptr;
}

} // namespace

void install() {
    // The initializer of a static local runs once, so every view's constructor may call this.
    static const bool installed = [] {
        QAccessible::installFactory(listInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

// The new interface is not registered yet: the caller has to do that, as accessiblePart does, for
// it to be found and deleted by id.
QAccessibleInterface* makePart(ItemRowsView* view, int row, ItemRowPart part) {
    return new RowPartAccessible(view, row, part);
}

} // namespace ItemRowsAccessible

/*
 * Supplies the accessibility interfaces for the tab bar and its tabs through a factory registered
 * with Qt. The factory picks the interface by class name, and the tab's interface reads name and
 * state from the live widget at each query, so nothing has to be kept in step.
 */
#include "TabListAccessible.h"

#include "NavigationTab.h"

#include <QAccessibleWidget>

namespace TabListAccessible {

namespace {

class TabAccessible final : public QAccessibleWidget {
public:
    explicit TabAccessible(NavigationTab* tab) : QAccessibleWidget(tab, QAccessible::PageTab) {}

    QString text(QAccessible::Text kind) const override {
        // An accessible name set on the tab wins over its visible text.
        if (kind == QAccessible::Name)
            return tab()->accessibleName().isEmpty() ? tab()->text() : tab()->accessibleName();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Reached by the arrows from the selected tab.
        state.focusable = true;
        state.selectable = true;
        state.selected = tab()->isSelected();
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    // A press goes through click(), as a user's would; a disabled tab ignores it.
    void doAction(const QString& action) override {
        if (action == pressAction() && tab()->isEnabled())
            tab()->click();
    }

private:
    NavigationTab* tab() const { return static_cast<NavigationTab*>(widget()); }
};

// Qt asks with the object's class name and then those of its base classes; null lets it go on to
// other factories.
QAccessibleInterface* tabListInterface(const QString& className, QObject* object) {
    if (className == u"NavigationTab")
        return new TabAccessible(static_cast<NavigationTab*>(object));
    if (className == u"BottomTabBar")
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::PageTabList);
    return nullptr;
}

} // namespace

void install() {
    // The static's initializer runs once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(tabListInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace TabListAccessible

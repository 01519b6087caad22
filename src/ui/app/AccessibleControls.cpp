/*
 * Describes the program's own controls to assistive tools through Qt's accessibility factory.
 * install() registers controlInterface(), which picks an interface by class name: some controls
 * get a press action that runs a stored callback, a menu button also offers its open menu as a
 * child, and dialogs get just a role. For other objects it returns null and leaves them to Qt.
 */
#include "AccessibleControls.h"

#include "BufferCounter.h"
#include "MenuButton.h"
#include "ModalOverlay.h"
#include "Tappable.h"

#include <QAccessibleWidget>
#include <QMenu>
#include <QPointer>

#include <functional>

namespace AccessibleControls {

namespace {

// A control that does one thing when pressed.
class PressableAccessible final : public QAccessibleWidget {
public:
    PressableAccessible(QWidget* widget, QAccessible::Role role, std::function<void()> press)
        : QAccessibleWidget(widget, role), m_press(std::move(press)) {}

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        // A press on a disabled control does not reach the callback; it goes to the base class
        // like any other action.
        if (action == pressAction() && widget()->isEnabled())
            m_press();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    std::function<void()> m_press;
};

// A menu button: pressing it opens its menu, which is then its child (a popup menu is a window
// of its own, and no window would list it otherwise).
class MenuButtonAccessible final : public QAccessibleWidget {
public:
    explicit MenuButtonAccessible(MenuButton* button) : QAccessibleWidget(button, QAccessible::ButtonMenu) {}

    // This, child() and indexOfChild() all ask openMenu(), so they agree: one child at index 0
    // while the menu is visible, none otherwise.
    int childCount() const override { return openMenu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && openMenu() ? QAccessible::queryAccessibleInterface(openMenu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && openMenu() && child->object() == openMenu() ? 0 : -1;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction(), showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if ((action == pressAction() || action == showMenuAction()) && widget()->isEnabled())
            button()->openMenu();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    // The constructor accepts only a MenuButton, so the cast holds.
    MenuButton* button() const { return static_cast<MenuButton*>(widget()); }
    QMenu* openMenu() const {
        QMenu* menu = button()->openedMenu();
        // A menu that exists but is hidden counts as closed.
        return menu && menu->isVisible() ? menu : nullptr;
    }
};

// Qt asks with the object's own class name and then those of its base classes, so subclasses are
// matched too, and a matching name is what justifies each cast.
QAccessibleInterface* controlInterface(const QString& className, QObject* object) {
    if (className == u"Tappable") {
        auto* tappable = static_cast<Tappable*>(object);
        // The callback holds a QPointer, which becomes null when the widget is destroyed; a late
        // press then does nothing.
        return new PressableAccessible(tappable, tappable->accessibleRole(),
                                       [tappable = QPointer<Tappable>(tappable)] {
                                           if (tappable)
                                               tappable->tap();
                                       });
    }
    if (className == u"MenuButton")
        return new MenuButtonAccessible(static_cast<MenuButton*>(object));
    if (className == u"BufferCounter") {
        auto* counter = static_cast<BufferCounter*>(object);
        // The press action stands for the counter's long press, not for a short tap.
        return new PressableAccessible(counter, QAccessible::Button,
                                       [counter = QPointer<BufferCounter>(counter)] {
                                           if (counter)
                                               counter->longPress();
                                       });
    }
    // A dialog drawn inside the window is a dialog named by its title, its card a plain pane.
    if (className == u"ModalOverlay")
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
    // Other frames share this class name, so the object name has to tell the card apart; renaming
    // it would lose the role.
    if (className == u"QFrame" && object->objectName() == u"dialogCard")
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    return nullptr;
}

} // namespace

void install() {
    QAccessible::installFactory(controlInterface);
}

} // namespace AccessibleControls

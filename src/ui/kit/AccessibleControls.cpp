/*
 * Gives Qt's accessibility layer an interface for widgets it would describe poorly by itself.
 * install() registers controlInterface(), which Qt calls with an object and a class name and which
 * picks one of the classes below by that name. The classes keep no lists of children: they work
 * them out from the live widgets, menus and actions on each call, so an index is good only until a
 * page or menu opens or closes. Menu items are the exception to widgets: MenuAccessible makes and
 * registers an interface for each action on demand. Controls covered by a full-window page report
 * themselves invisible and ignore presses.
 */
#include "AccessibleControls.h"

#include "BufferCounter.h"
#include "FullPageOverlay.h"
#include "MenuButton.h"
#include "MenuItems.h"
#include "ModalOverlay.h"
#include "StatusMessages.h"
#include "Tappable.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QMenu>
#include <QPointer>

#include <functional>

namespace AccessibleControls {

namespace {

// A control behind a full-window view is neither shown nor reachable on the bus.
QAccessible::State hiddenWhenCovered(QAccessible::State state, QWidget* widget) {
    // Both flags are added to the state Qt worked out, because a covered widget still counts as
    // visible to Qt.
    if (FullPageOverlay::covers(widget))
        state.invisible = state.offscreen = true;
    return state;
}

// A control that does one thing when pressed.
class PressableAccessible final : public QAccessibleWidget {
public:
    // The callback is called without a test for empty, so it must be callable. It may outlive what
    // it acts on, which is why the factory captures its control in a QPointer.
    PressableAccessible(QWidget* widget, QAccessible::Role role, std::function<void()> press)
        : QAccessibleWidget(widget, role), m_press(std::move(press)) {}

    QStringList actionNames() const override {
        // The press action comes first, ahead of those the base class offers, such as setting the
        // focus.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        // A press on a disabled or covered control ends here: the second branch tests the name
        // again so that such a press is not passed on to the base class, while other actions are.
        if (action == pressAction() && widget()->isEnabled() && !FullPageOverlay::covers(widget()))
            m_press();
        else if (action != pressAction())
            QAccessibleWidget::doAction(action);
    }

    QAccessible::State state() const override {
        return hiddenWhenCovered(QAccessibleWidget::state(), widget());
    }

private:
    std::function<void()> m_press;
};

// The child widgets a screen reader sees, as Qt lists them (no windows, focus frames or menus).
QList<QWidget*> childWidgets(const QWidget* widget) {
    // Keeps the order of children(), which fixes the indexes the window reports. Child windows are
    // left out, since they are top-level objects of their own, and so are popup menus.
    QList<QWidget*> widgets;
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && !child->isWindow() && !qobject_cast<QMenu*>(child) &&
            child->objectName() != u"qt_rubberband")
            widgets.append(child);
    }
    return widgets;
}

// The program's window: while a full-window page is open, what lies beneath it is left out, as
// it is out of sight.
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    // The count, child() and indexOfChild() all go through shownChildren(), so their indexes
    // agree. Filtering in just one of them would make a reader land on the wrong widget.
    int childCount() const override { return static_cast<int>(shownChildren().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> shown = shownChildren();
        // A reader may ask with an index from before a page opened and shortened the list, so the
        // range is checked instead of assumed.
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown.at(index))
                                                  : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // The type test is what makes the static_cast below valid: an interface may stand for an
        // object that is no widget, such as a menu's action. A covered widget is not in the list
        // and gives -1 as well.
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(shownChildren().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> shownChildren() const {
        QList<QWidget*> shown = childWidgets(widget());
        shown.removeIf([](const QWidget* child) { return FullPageOverlay::covers(child); });
        return shown;
    }
};

// A page that opens popup menus of its own (from rows drawn by a delegate, or its table switch):
// an open menu is its child, after its widgets, since a popup is a window of its own that no
// window would list.
class PopupHostAccessible final : public QAccessibleWidget {
public:
    explicit PopupHostAccessible(QWidget* page) : QAccessibleWidget(page) {}

    int childCount() const override {
        // The page's widgets take the first indexes and its open menus the ones after. With 3
        // widgets and 2 open menus the count is 5: indexes 0 to 2 are widgets, 3 and 4 are menus,
        // and 5 gives null.
        return QAccessibleWidget::childCount() + static_cast<int>(openMenus().size());
    }
    QAccessibleInterface* child(int index) const override {
        const int widgets = QAccessibleWidget::childCount();
        // Indexes below the widget count belong to the base class, negative ones included, so the
        // subtraction below cannot go under zero.
        if (index < widgets)
            return QAccessibleWidget::child(index);
        const QList<QMenu*> menus = openMenus();
        return index - widgets < menus.size()
                   ? QAccessible::queryAccessibleInterface(menus.at(index - widgets))
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child) {
            // For an object that is not a menu the cast gives null, which is never in the list, so
            // the search falls through to the base class. A found menu is shifted by the widget
            // count, the reverse of child().
            const int at = static_cast<int>(openMenus().indexOf(qobject_cast<QMenu*>(child->object())));
            if (at >= 0 && child->object())
                return QAccessibleWidget::childCount() + at;
        }
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    QList<QMenu*> openMenus() const {
        // Only menus parented directly to the page count; one that belongs to a nested widget is
        // not listed here.
        QList<QMenu*> menus = widget()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
        // A menu can stay a child of the page after it closes, so being visible, not merely
        // existing, decides.
        menus.removeIf([](const QMenu* menu) { return !menu->isVisible(); });
        return menus;
    }
};

// The message bars: announced as notifications as they appear.
class NotificationAccessible final : public QAccessibleWidget {
public:
    explicit NotificationAccessible(QWidget* bar) : QAccessibleWidget(bar, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        // The name is read from the label at the time of asking, so it follows the message now
        // shown. The cast requires that the factory use this class for labels only.
        if (kind == QAccessible::Name)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

// A menu button: pressing it opens its menu, which is then its child (a popup menu is a window
// of its own, and no window would list it otherwise).
class MenuButtonAccessible final : public QAccessibleWidget {
public:
    explicit MenuButtonAccessible(MenuButton* button) : QAccessibleWidget(button, QAccessible::ButtonMenu) {}

    // The only child there can be is the open menu: widgets placed inside the button would not be
    // reported.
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
        // Pressing and showing the menu are the same act here. As with the other pressable
        // controls, either one is dropped when the button is disabled or covered, not handed to
        // the base class.
        const bool opens = action == pressAction() || action == showMenuAction();
        if (opens && widget()->isEnabled() && !FullPageOverlay::covers(widget()))
            button()->openMenu();
        else if (!opens)
            QAccessibleWidget::doAction(action);
    }
    QAccessible::State state() const override {
        return hiddenWhenCovered(QAccessibleWidget::state(), widget());
    }

private:
    MenuButton* button() const { return static_cast<MenuButton*>(widget()); }
    QMenu* openMenu() const {
        QMenu* menu = button()->openedMenu();
        // The button may still hold a menu that has been closed; hiding it here keeps the child
        // count at 0 until the menu is on screen.
        return menu && menu->isVisible() ? menu : nullptr;
    }
};

// An item of a popup menu, as Qt tells it, and with the keys that do the same as its description.
class MenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // An action is not a widget, so this implements the bare interface and takes its place and
    // visibility from the menu that shows it.
    MenuItemAccessible(QMenu* menu, QAction* action) : m_menu(menu), m_action(action) {}

    // Either the menu or the action can be destroyed while a reader still holds this interface.
    // The methods that need both ask here first.
    bool isValid() const override { return m_menu && m_action; }
    QObject* object() const override { return m_action; }
    QWindow* window() const override { return m_menu ? m_menu->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_menu); }
    // A submenu is the item's single child, which lets a reader walk from an item into the menu
    // behind it.
    int childCount() const override { return m_action && m_action->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && childCount() == 1 ? QAccessible::queryAccessibleInterface(m_action->menu())
                                               : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && childCount() == 1 && child->object() == m_action->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        if (!isValid())
            return {};
        switch (kind) {
        case QAccessible::Name: {
            // The ampersand marks the mnemonic letter and would otherwise be read out: "&Copy"
            // becomes "Copy".
            QString name = m_action->text();
            name.remove(u'&');
            return name;
        }
        case QAccessible::Description:
        case QAccessible::Accelerator:
            // The keys come from a property set on the action, not from its shortcut. An action
            // without the property gives an empty text.
            return m_action->property(MenuItems::keysProperty).toString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        // The geometry is relative to the menu while readers expect screen coordinates. An item at
        // (0, 24) in a menu at (100, 200) is reported at (100, 224), its size unchanged.
        const QRect drawn = m_menu->actionGeometry(m_action);
        return {m_menu->mapToGlobal(drawn.topLeft()), drawn.size()};
    }
    QAccessible::Role role() const override {
        return m_action && m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            // Once the menu or the action is gone, only the invalid flag is set; reading the
            // others would go through a null pointer.
            state.invalid = true;
            return state;
        }
        state.invisible = !m_menu->isVisible() || !m_action->isVisible();
        // The menu's highlighted item stands for the focused one, as actions have no keyboard
        // focus of their own.
        state.focused = m_menu->activeAction() == m_action;
        state.disabled = m_action->isSeparator() || !m_action->isEnabled();
        state.checkable = m_action->isCheckable();
        state.checked = m_action->isChecked();
        return state;
    }

    // Qt finds the action methods through this cast. Without it actionNames() and doAction() would
    // exist but never be reached.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override {
        if (!isValid() || m_action->isSeparator())
            return {};
        return {m_action->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& action) override {
        if (!isValid() || !m_action->isEnabled() || action != pressAction())
            return;
        // As a click does: the whole menu closes first, then the item acts.
        QPointer<QAction> chosen = m_action;
        // Climbs through all parents, passing over widgets that are not menus, to the outermost
        // menu, so that a choice made in a submenu closes the whole chain. Closing can destroy the
        // menu and its action, hence the local guarded pointer, tested before the trigger; no
        // member is touched after the close.
        QMenu* top = m_menu;
        for (QWidget* up = m_menu->parentWidget(); up; up = up->parentWidget()) {
            if (auto* menu = qobject_cast<QMenu*>(up))
                top = menu;
        }
        top->close();
        if (chosen)
            chosen->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override {
        const QString keys = m_action ? m_action->property(MenuItems::keysProperty).toString() : QString();
        return keys.isEmpty() ? QStringList() : QStringList{keys};
    }

private:
    // Guarded pointers turn null when their object is destroyed, which is what isValid() relies
    // on.
    QPointer<QMenu> m_menu;
    QPointer<QAction> m_action;
};

// A popup menu: its items are its children.
class MenuAccessible final : public QAccessibleWidget {
public:
    explicit MenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    // Separators and hidden actions are counted too, so a child's index equals its place in
    // actions(). Their role and state tell them apart.
    int childCount() const override { return static_cast<int>(menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QAction*> actions = menu()->actions();
        return index >= 0 && index < actions.size() ? itemOf(actions.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // An interface that stands for something other than an action casts to null and gives -1.
        return child ? static_cast<int>(menu()->actions().indexOf(qobject_cast<QAction*>(child->object())))
                     : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The opposite of the item's rect(): the screen point is brought into the menu's
        // coordinates before the action under it is looked up.
        QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action ? itemOf(action) : nullptr;
    }
    QString text(QAccessible::Text kind) const override {
        // A menu without a title falls back to the name Qt would give it.
        if (kind == QAccessible::Name && !menu()->title().isEmpty())
            return menu()->title();
        return QAccessibleWidget::text(kind);
    }

private:
    QMenu* menu() const { return static_cast<QMenu*>(widget()); }
    // One interface an item, known by its action as long as the action lives.
    QAccessibleInterface* itemOf(QAction* action) const {
        // The lookup finds an interface registered earlier for the same action. Registering the
        // new one stores it in Qt's cache, which then owns it; without that, each request would
        // create another object and the item would change identity between calls.
        if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(action))
            return known;
        auto* face = new MenuItemAccessible(menu(), action);
        QAccessible::registerAccessibleInterface(face);
        return face;
    }
};

// Qt asks with the object's own class name first and then with those of its base classes, so a
// dialog derived from ModalOverlay is matched by its base. The casts depend on the name compared
// just before them.
QAccessibleInterface* controlInterface(const QString& className, QObject* object) {
    if (className == u"QMenu")
        return new MenuAccessible(static_cast<QMenu*>(object));
    // The role is taken from the control, since some are links and not buttons. It is read once,
    // when the interface is made.
    if (className == u"Tappable") {
        auto* tappable = static_cast<Tappable*>(object);
        return new PressableAccessible(tappable, tappable->accessibleRole(),
                                       [tappable = QPointer<Tappable>(tappable)] {
                                           if (tappable)
                                               tappable->tap();
                                       });
    }
    if (className == u"MenuButton")
        return new MenuButtonAccessible(static_cast<MenuButton*>(object));
    // Pressing the counter does what holding it does, as a plain tap has no effect.
    if (className == u"BufferCounter") {
        auto* counter = static_cast<BufferCounter*>(object);
        return new PressableAccessible(counter, QAccessible::Button,
                                       [counter = QPointer<BufferCounter>(counter)] {
                                           if (counter)
                                               counter->longPress();
                                       });
    }
    // A dialog drawn inside the window is a dialog named by its title, its card a plain pane.
    if (className == u"ModalOverlay")
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
    // The name test comes on top of the class because many widgets are frames; only the one named
    // as the card gets this role.
    if (className == u"QFrame" && object->objectName() == u"dialogCard")
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    if (className == u"MainWindow")
        return new WindowAccessible(static_cast<QWidget*>(object));
    if (className == u"ProductsPage" || className == u"RecipesListPage" || className == u"ItemListPage" ||
        className == u"ProductSearchPage" || className == u"MealGroupView")
        return new PopupHostAccessible(static_cast<QWidget*>(object));
    if (className == u"StatusMessages")
        return new NotificationAccessible(static_cast<QWidget*>(object));
    // Null means no opinion: Qt goes on to the base class names and finally to its own interfaces.
    return nullptr;
}

} // namespace

void install() {
    // Qt caches the interface it makes for an object, so one queried before this call would keep
    // the standard description.
    QAccessible::installFactory(controlInterface);
}

} // namespace AccessibleControls

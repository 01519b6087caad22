#include "AccessibleControls.h"

#include "BufferCounter.h"
#include "Tappable.h"

#include <QAccessibleWidget>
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
        if (action == pressAction() && widget()->isEnabled())
            m_press();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    std::function<void()> m_press;
};

QAccessibleInterface* controlInterface(const QString& className, QObject* object) {
    if (className == u"Tappable") {
        auto* tappable = static_cast<Tappable*>(object);
        return new PressableAccessible(tappable, tappable->accessibleRole(),
                                       [tappable = QPointer<Tappable>(tappable)] {
                                           if (tappable)
                                               tappable->tap();
                                       });
    }
    if (className == u"BufferCounter") {
        auto* counter = static_cast<BufferCounter*>(object);
        return new PressableAccessible(counter, QAccessible::Button,
                                       [counter = QPointer<BufferCounter>(counter)] {
                                           if (counter)
                                               counter->longPress();
                                       });
    }
    return nullptr;
}

} // namespace

void install() {
    QAccessible::installFactory(controlInterface);
}

} // namespace AccessibleControls

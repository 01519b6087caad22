#pragma once

#include <QObject>

// Enter on a focused button or tab presses it, as Space does: users of other desktops expect it,
// and Qt's tool buttons take only Space. Check boxes and radio buttons keep Space alone.
class EnterPressesButtons final : public QObject {
    Q_OBJECT
public:
    // Once, as the application starts.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

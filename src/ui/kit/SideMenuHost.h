#pragma once

class QWidget;

// The screen that holds the program's side menu. The bars of the pages open it through this, so
// that they need not know the screen.
class SideMenuHost {
public:
    virtual void openSideMenu() = 0;

    // The host a widget lives in, or null.
    static SideMenuHost* of(QWidget* widget);

protected:
    ~SideMenuHost() = default;
};

#pragma once

#include "TestSession.h"
#include "ui/shell/MainWindow.h"
#include "ui/state/AppSession.h"

#include <QList>

class QWidget;

// The program's window, shown and active, on day 19800 in the full view with every meal slot
// open, its diary holding `dayEntries`.
struct DiaryWindow {
    TestSession s;
    AppSession& session = *s;
    MainWindow window{session};

    explicit DiaryWindow(const QList<Eat>& dayEntries = {});
    // The widget with the keyboard focus.
    static QWidget* focus();
};

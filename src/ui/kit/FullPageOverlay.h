#pragma once

#include "WindowOverlay.h"

// A page shown over the whole window, above the current screen and its tab bar, as a pushed
// route covers its parent.
class FullPageOverlay : public WindowOverlay {
    Q_OBJECT
public:
    // `context`: any widget of the window to cover.
    explicit FullPageOverlay(QWidget* context);

    // The pages currently open over a window, topmost last (tests find them this way).
    static QList<FullPageOverlay*> openPages(QWidget* context) { return openOf<FullPageOverlay>(context); }
    // Whether `widget` lies beneath the topmost page open over its window: out of sight, and out
    // of reach of assistive tools too.
    static bool covers(const QWidget* widget);
};

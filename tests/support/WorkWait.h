#pragma once

#include "ui/state/BackgroundWork.h"

#include <QTest>
#include <QWidget>

// Waits until every piece of long work started over `window` has ended and told its end, as a
// user waits behind its progress dialog. False when it did not end in time.
inline bool waitForBackgroundWork(QWidget* window, int timeoutMs = 20000) {
    return QTest::qWaitFor(
        [window] {
            for (const BackgroundWork* work : window->findChildren<BackgroundWork*>()) {
                if (work->isRunning())
                    return false;
            }
            return true;
        },
        timeoutMs);
}

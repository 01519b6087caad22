/*
 * Funnels three triggers into one look at the database: a ShowingCheck on the window, the window's
 * activation and a timer. The event filter starts the timer on activation and stops it on
 * deactivation.
 */
#include "OtherWritersWatch.h"

#include "ui/kit/ShowingCheck.h"
#include "ui/state/DatabaseChanges.h"

#include <QEvent>
#include <QWidget>

OtherWritersWatch::OtherWritersWatch(QWidget* window, DatabaseChanges& changes)
    : QObject(window), m_window(window), m_changes(changes) {
    m_often.setInterval(intervalMs);
    connect(&m_often, &QTimer::timeout, this, &OtherWritersWatch::look);
    new ShowingCheck(window, [this] { look(); });
    window->installEventFilter(this);
    // A window active before the filter was installed has already had its WindowActivate, so the
    // timer starts here.
    if (window->isActiveWindow())
        m_often.start();
}

void OtherWritersWatch::look() {
    m_changes.lookForOtherWriters();
}

bool OtherWritersWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        if (event->type() == QEvent::WindowActivate) {
            look();
            m_often.start();
        } else if (event->type() == QEvent::WindowDeactivate) {
            m_often.stop();
        }
    }
    return QObject::eventFilter(watched, event);
}

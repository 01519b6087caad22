/*
 * Sets the identity before QApplication is constructed and prepares the application after it, then
 * stores today's day number in the session, which the window reads from when it loads the day.
 */
#include "Startup.h"

#include "ApplicationSetup.h"
#include "MainWindow.h"
#include "core/app/DayArithmetic.h"
#include "ui/app/AppSession.h"

#include <QApplication>
#include <QDateTime>

int runApplication(int argc, char** argv) {
    ApplicationSetup::setIdentity();
    QApplication app(argc, argv);
    ApplicationSetup::prepare(app);

    // Declared before the window, so it is destroyed after the window that holds on to it.
    AppSession session;
    session.state.currentDay = DayArithmetic::dayNumber(QDateTime::currentDateTime());

    MainWindow window(session);
    window.loadDay();
    window.show();
    return app.exec();
}

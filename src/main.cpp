/*
 * Sets the application's identity, creates and prepares the QApplication, gives the session the
 * current day, then shows the window and requests the profile before the event loop starts.
 */
#include "app/AppSession.h"
#include "app/ApplicationSetup.h"
#include "app/DayArithmetic.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QDateTime>

int main(int argc, char** argv) {
    ApplicationSetup::setIdentity();
    QApplication app(argc, argv);
    ApplicationSetup::prepare(app);

    AppSession session;
    session.state.currentDay = DayArithmetic::dayNumber(QDateTime::currentDateTime());

    MainWindow window(session);
    window.show();
    window.loadProfileAfterFirstFrame();
    return app.exec();
}

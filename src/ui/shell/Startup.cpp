#include "Startup.h"

#include "ApplicationSetup.h"
#include "MainWindow.h"
#include "SingleInstance.h"
#include "core/app/DayArithmetic.h"
#include "core/backup/RestoreLeftovers.h"
#include "ui/kit/StatusMessages.h"
#include "ui/state/AppSession.h"

#include <QApplication>
#include <QDateTime>

int runApplication(int argc, char** argv) {
    ApplicationSetup::setIdentity();
    QApplication app(argc, argv);
    ApplicationSetup::prepare(app);

    AppSession session;
    // A second start on the same data folder raises the first one's window instead.
    SingleInstance instance(session.database.folder());
    const SingleInstance::Start start = instance.claim();
    if (start == SingleInstance::Start::Another)
        return 0;
    // What a restore killed midway left; only the one program on the folder may know that no
    // restore runs now.
    RestoreLeftovers::Cleaned leftovers;
    if (start == SingleInstance::Start::First)
        leftovers = RestoreLeftovers::clean(session.database.folder(), session.database.path());
    session.day.show(DayArithmetic::dayNumber(QDateTime::currentDateTime()));

    MainWindow window(session);
    instance.listen([&window] {
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window.show();
        window.raise();
        window.activateWindow();
    });
    window.loadDay();
    window.show();
    if (!leftovers.keptCopies.isEmpty()) {
        showStatusMessage(&window, QStringLiteral("Восстановление из копии было прервано, когда база данных "
                                                  "уже была заменена.\nПрежняя сохранена как %1")
                                       .arg(leftovers.keptCopies.join(QStringLiteral(", "))));
    }
    return app.exec();
}

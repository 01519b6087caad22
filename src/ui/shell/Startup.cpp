#include "Startup.h"

#include "ApplicationSetup.h"
#include "MainWindow.h"
#include "ProgramOptions.h"
#include "QuitSignals.h"
#include "SingleInstance.h"
#include "core/app/DayArithmetic.h"
#include "core/app/Diagnostics.h"
#include "core/app/RuntimeFolder.h"
#include "core/backup/RestoreLeftovers.h"
#include "ui/kit/StatusMessages.h"
#include "ui/state/AppSession.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

void writeOut(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

} // namespace

int runApplication(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<ProgramOptions::Outcome> outcome = ProgramOptions::read(args)) {
        writeOut(stdout, outcome->out);
        writeOut(stderr, outcome->err);
        return outcome->status;
    }
    Diagnostics::keepQuiet();
    RuntimeFolder::provide();
    ApplicationSetup::setIdentity();
    QApplication app(argc, argv);
    // Before anything that a signal's orderly end must undo, and gone after all of it.
    QuitSignals quitSignals;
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
    // The day's automatic copy never delays the day: it begins on a thread of its own once the day
    // is on screen, and again each hour, for a window left open into the next day.
    QObject::connect(&session.autoBackups, &AutoBackups::problem, &window,
                     [&window](const QString& message) { showStatusMessage(&window, message); });
    QObject::connect(&window, &MainWindow::firstFramePainted, &window,
                     [&session] { session.autoBackups.startDaily(); });
    QTimer newDay;
    newDay.setInterval(std::chrono::hours(1));
    QObject::connect(&newDay, &QTimer::timeout, &window, [&session] { session.autoBackups.startDaily(); });
    newDay.start();
    window.loadDay();
    window.show();
    if (!leftovers.keptCopies.isEmpty()) {
        showStatusMessage(&window, QStringLiteral("Восстановление из копии было прервано, когда база данных "
                                                  "уже была заменена.\nПрежняя сохранена как %1")
                                       .arg(leftovers.keptCopies.join(QStringLiteral(", "))));
    }
    return app.exec();
}

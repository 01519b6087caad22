// Renders the program's screens offscreen into PNG files, with a little sample data, for the
// README and for looking at them while working:
//   cmake --build build --target pelmora-screens && build/tools/pelmora-screens docs/screenshots

#include "app/AppSession.h"
#include "app/ApplicationSetup.h"
#include "app/DayArithmetic.h"
#include "app/HomeScreen.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

void save(QWidget* widget, const QDir& out, const QString& name) {
    QTest::qWait(250); // let animations and queued layouts finish
    const QString path = out.filePath(name + QStringLiteral(".png"));
    if (!widget->grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ApplicationSetup::setIdentity();
    QApplication app(argc, argv);
    ApplicationSetup::prepare(app);
    if (argc < 2) {
        std::fprintf(stderr, "usage: pelmora-screens OUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());

    QTemporaryDir data;
    AppSession session(data.path());
    session.state.currentDay = DayArithmetic::dayNumber(QDateTime::currentDateTime());
    session.store.loadProfile();

    MainWindow window(session);
    window.show();
    save(&window, out, QStringLiteral("home"));

    window.homeScreen()->openSideMenu();
    save(&window, out, QStringLiteral("side-menu"));
    return 0;
}

// Renders the program's screens offscreen into PNG files, with a little sample data, for the
// README and for looking at them while working:
//   cmake --build build --target pelmora-screens && build/tools/pelmora-screens docs/screenshots

#include "app/AppSession.h"
#include "app/ApplicationSetup.h"
#include "app/DayArithmetic.h"
#include "app/HomeScreen.h"
#include "app/MainWindow.h"
#include "app/SideMenu.h"
#include "profile/NormsDialog.h"
#include "profile/ProfileScreen.h"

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

    // A day with a few meals.
    session.state.activeListMode = 1;
    const struct {
        int clock;
        double weight;
        const char* name;
        double prote, fat, carb, calo;
    } meals[] = {{0, 200, "Овсяная каша на молоке", 3.2, 4.1, 14.2, 102},
                 {0, 150, "Творог 5%", 17.2, 5.0, 1.8, 121},
                 {2, 300, "Борщ", 2.9, 2.2, 5.2, 52},
                 {2, 150, "Гречка отварная", 4.5, 2.3, 25.0, 132},
                 {2, 120, "Куриная грудка отварная", 29.8, 1.8, 0.5, 137},
                 {4, 200, "Кефир 1%", 3.0, 1.0, 4.0, 40}};
    for (const auto& m : meals) {
        Eat eat;
        eat.day = session.state.currentDay;
        eat.clock = m.clock;
        eat.weight = m.weight;
        eat.name = QString::fromUtf8(m.name);
        eat.prote = m.prote;
        eat.fat = m.fat;
        eat.carb = m.carb;
        eat.calo = m.calo;
        session.store.saveEntry(eat);
    }
    Profile profile = session.state.activeProfile;
    profile.autoCalo = 1;
    profile.dream = 0;
    profile.mobile = 2;
    session.store.saveProfile(profile);
    session.store.loadProfile();
    session.state.collapsedSlots = {false, true, false, true, false};

    MainWindow window(session);
    window.show();
    AppState::call(session.state.refreshDay);
    save(&window, out, QStringLiteral("plan-full"));
    session.state.fullView = false;
    AppState::call(session.state.refreshDay);
    save(&window, out, QStringLiteral("plan-short"));
    session.state.fullView = true;
    AppState::call(session.state.refreshDay);

    window.homeScreen()->openSideMenu();
    save(&window, out, QStringLiteral("side-menu"));
    window.homeScreen()->sideMenu()->close();
    window.homeScreen()->showTab(2);
    save(&window, out, QStringLiteral("home"));

    window.homeScreen()->showTab(0);
    ProfileScreen* profileScreen = ProfileScreen::open(&window, session);
    save(&window, out, QStringLiteral("profile"));
    NormsDialog* norms = NormsDialog::open(profileScreen, session);
    save(&window, out, QStringLiteral("norms-dialog"));
    norms->close();
    profileScreen->closeScreen();
    return 0;
}

// Another program writes the day the window shows (an entry added or removed through a second
// connection, as the sqlite3 shell would): how long until the «План» page on screen shows it, in
// the program's window (offscreen, active, 450 × 800, a day of 50 entries).
//  - shownAfterCommit: wall time from the other connection's commit until the page has rebuilt,
//    with the window left to its event loop: the wait for the watch's next look (every
//    OtherWritersWatch::intervalMs while the window is active) and the rebuild;
//  - lookAndRebuild: the look and the rebuild alone, asked for right after the commit.

#include "core/store/SqlAccess.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/nutrition/EntryListBody.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/OtherWritersWatch.h"
#include "ui/state/AppSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

constexpr std::int64_t shownDay = 19800;
constexpr int entriesPerDay = 50;

struct OpenWindow {
    QTemporaryDir folder;
    AppSession session{folder.path()};
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<SQLite::Database> other;

    OpenWindow() {
        session.day.show(shownDay);
        Connection& db = session.database.connection();
        {
            SQLite::Transaction transaction(db);
            for (int i = 0; i < entriesPerDay; ++i)
                Sql::rawUpdate(
                    db,
                    QStringLiteral("insert into eat (day, clock, weight, name, prote, fat, carb, calo) "
                                   "values (?, ?, ?, ?, 3, 2, 15, 90)"),
                    {QVariant::fromValue<qint64>(shownDay), i % 5, 100 + i,
                     QStringLiteral("Продукт %1, отварной с зеленью").arg(i)});
            transaction.commit();
        }
        window = std::make_unique<MainWindow>(session);
        window->loadDay();
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        other =
            std::make_unique<SQLite::Database>(session.database.path().toStdString(), SQLite::OPEN_READWRITE);
        other->setBusyTimeout(5000);
    }

    int shownCount() {
        return static_cast<PlanTabPage*>(window->homeScreen()->page(0))->body()->dayEntries().count();
    }

    // An entry more, or one less, written by the other program.
    void writeElsewhere(bool add) {
        other->exec(add ? "insert into eat (day, clock, weight, name, prote, fat, carb, calo) "
                          "values (19800, 1, 100, 'Гречка', 4.5, 1.2, 30, 165)"
                        : "delete from eat where id = (select max(id) from eat)");
    }
};

void shownAfterCommit(benchmark::State& state) {
    OpenWindow w;
    bool add = true;
    for (auto _ : state) {
        const int before = w.shownCount();
        w.writeElsewhere(add);
        add = !add;
        QElapsedTimer timer;
        timer.start();
        while (w.shownCount() == before && timer.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(shownAfterCommit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void lookAndRebuild(benchmark::State& state) {
    OpenWindow w;
    OtherWritersWatch* watch = w.window->findChild<OtherWritersWatch*>();
    bool add = true;
    for (auto _ : state) {
        state.PauseTiming();
        w.writeElsewhere(add);
        add = !add;
        state.ResumeTiming();
        watch->look();
        QApplication::processEvents(); // what the rebuild left for the event loop
    }
}
BENCHMARK(lookAndRebuild)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

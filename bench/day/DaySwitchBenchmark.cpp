// A day switch as the arrows of the «План» page make it: the shown day moves, the page
// loads the day's entries, notes and weight from the database and rebuilds the page. Two days of 50
// entries each, spread over the five meal slots, are switched between, so every switch reads and
// builds a whole day. The page sits in a shown window of the program's size (offscreen).

#include "core/app/DayArithmetic.h"
#include "core/store/SqlAccess.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/state/AppSession.h"

#include <QApplication>
#include <QTemporaryDir>

#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int entriesPerDay = 50;

struct TwoDays {
    QTemporaryDir folder;
    std::unique_ptr<AppSession> session;
    std::int64_t first = DayArithmetic::dayNumber(QDateTime::currentDateTime());

    TwoDays() : session(std::make_unique<AppSession>(folder.path())) {
        session->profile.load();
        Connection& db = session->database.connection();
        SQLite::Transaction transaction(db);
        for (const std::int64_t day : {first, first + 1}) {
            for (int i = 0; i < entriesPerDay; ++i) {
                Sql::rawUpdate(
                    db,
                    QStringLiteral("insert into eat (day, clock, weight, name, prote, fat, carb, calo) "
                                   "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {QVariant::fromValue<qint64>(day), i % 5, 50 + i * 7,
                     QStringLiteral("Продукт %1 дня %2, отварной с зеленью").arg(i).arg(day - first + 1),
                     (i * 37 % 3000) / 100.0, (i * 53 % 4000) / 100.0, (i * 71 % 8000) / 100.0,
                     (i * 97 % 60000) / 100.0 + 1});
            }
            Sql::rawUpdate(db,
                           QStringLiteral("insert or replace into notes (day, weight, water, note) "
                                          "values (?, 72.5, 0, 'Заметка дня')"),
                           {QVariant::fromValue<qint64>(day)});
        }
        transaction.commit();
    }
};

void switchDays(benchmark::State& state, bool paint) {
    TwoDays days;
    ShownDay& shown = days.session->day;
    shown.show(days.first);
    QWidget window;
    window.resize(450, 800);
    auto* page = new PlanTabPage(*days.session, &window);
    page->resize(window.size());
    window.show();
    page->rebuild();
    QApplication::processEvents();
    for (auto _ : state) {
        shown.show(shown.number() == days.first ? days.first + 1 : days.first);
        if (paint) {
            const QPixmap painted = page->grab();
            benchmark::DoNotOptimize(painted.cacheKey());
        }
        // What the switch left for the event loop (deleting the old page, layout requests) is
        // part of its cost too.
        QApplication::processEvents();
    }
}

// Loaded and rebuilt: the widgets made and laid out.
void BM_DaySwitch(benchmark::State& state) {
    switchDays(state, false);
}
BENCHMARK(BM_DaySwitch)->Unit(benchmark::kMillisecond)->MinTime(2);

// And painted: the whole page drawn once.
void BM_DaySwitchPainted(benchmark::State& state) {
    switchDays(state, true);
}
BENCHMARK(BM_DaySwitchPainted)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

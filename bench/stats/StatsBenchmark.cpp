// The statistics view on a ten-year diary: its data per range, and the view made and painted.

#include "DiaryGenerator.h"
#include "core/app/DayArithmetic.h"
#include "core/stats/DiaryStatistics.h"
#include "ui/state/AppSession.h"
#include "ui/stats/StatisticsPage.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// One diary for every benchmark of the run.
struct TenYears {
    QTemporaryDir folder;
    std::unique_ptr<AppSession> session;
    std::int64_t today = DayArithmetic::dayNumber(QDateTime::currentDateTime());

    TenYears() : session(std::make_unique<AppSession>(folder.path())) {
        session->profile.load();
        DiaryGenerator::fill(session->database.connection(), today, DiaryGenerator::Shape{});
    }
    static TenYears& get() {
        static TenYears diary;
        return diary;
    }
};

constexpr StatsRange ranges[] = {StatsRange::Days30, StatsRange::Days90, StatsRange::Year, StatsRange::All};

void BM_StatisticsData(benchmark::State& state) {
    TenYears& diary = TenYears::get();
    const StatsRange range = ranges[state.range(0)];
    for (auto _ : state) {
        const DiaryStatistics stats =
            DiaryStatistics::load(diary.session->database.connection(), range, diary.today, 1900);
        benchmark::DoNotOptimize(stats.calories.size());
    }
    state.SetLabel(StatsRanges::label(range).toStdString());
}
BENCHMARK(BM_StatisticsData)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// From the menu's tap to a painted page: built, laid out at the window's size and drawn.
void BM_StatisticsViewOpen(benchmark::State& state) {
    TenYears& diary = TenYears::get();
    const StatsRange range = ranges[state.range(0)];
    QWidget window;
    window.resize(450, 800);
    for (auto _ : state) {
        auto* page = new StatisticsPage(&window, *diary.session, range);
        page->resize(window.size());
        const QPixmap painted = page->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        delete page;
    }
    state.SetLabel(StatsRanges::label(range).toStdString());
}
BENCHMARK(BM_StatisticsViewOpen)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

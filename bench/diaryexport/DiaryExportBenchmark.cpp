// Ten years of diary out: read from a real database, written as a workbook of two sheets and as
// two CSV files, and the whole export to a file as a user waits for it.

#include "DiaryGenerator.h"
#include "core/app/DayArithmetic.h"
#include "core/diary/DiaryCsv.h"
#include "core/diary/DiaryExport.h"
#include "core/diary/DiaryExtract.h"
#include "core/diary/DiaryWorkbook.h"
#include "core/store/DatabaseFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// A ten-year diary of `entriesPerDay` entries a day, made once a run.
struct TenYears {
    // Declared before the database so that it outlives it: members are destroyed in reverse order,
    // and the folder is deleted only after the database object is gone.
    QTemporaryDir folder;
    std::unique_ptr<DatabaseFile> database;
    DayRange range;
    DiaryExtract extract;

    explicit TenYears(int entriesPerDay) : database(std::make_unique<DatabaseFile>(folder.path())) {
        const std::int64_t today = DayArithmetic::dayNumber(QDateTime::currentDateTime());
        DiaryGenerator::Shape shape;
        shape.entriesPerDay = entriesPerDay;
        DiaryGenerator::fill(database->connection(), today, shape);
        // The + 1 makes the range cover shape.days days with both ends counted: for 10 days ending
        // on day 100 it is 91 to 100.
        range = {today - shape.days + 1, today};
        // Read once here, after the fill, so that the workbook and CSV benchmarks time the writing
        // alone.
        extract = DiaryExtract::read(database->connection(), range);
    }
    // Builds a diary at the first request for its size and keeps it until the process ends. The
    // benchmarks call this before their timed loops, so the filling is not measured.
    static TenYears& get(int entriesPerDay) {
        static std::map<int, std::unique_ptr<TenYears>> diaries;
        // A reference into the map: a new key gives an empty pointer, and the assignment below
        // fills the map's own slot.
        std::unique_ptr<TenYears>& diary = diaries[entriesPerDay];
        if (!diary)
            diary = std::make_unique<TenYears>(entriesPerDay);
        return *diary;
    }
};

void label(benchmark::State& state, const TenYears& diary) {
    state.SetLabel(std::to_string(diary.extract.entries.size()) + " entries, " +
                   std::to_string(diary.extract.days.size()) + " days");
}

void BM_DiaryRead(benchmark::State& state) {
    TenYears& diary = TenYears::get(static_cast<int>(state.range(0)));
    // Using the row count keeps the compiler from dropping the read as unused.
    for (auto _ : state)
        benchmark::DoNotOptimize(DiaryExtract::read(diary.database->connection(), diary.range).rowCount());
    label(state, diary);
}
BENCHMARK(BM_DiaryRead)->Arg(5)->Arg(15)->Unit(benchmark::kMillisecond);

void BM_DiaryWorkbook(benchmark::State& state) {
    TenYears& diary = TenYears::get(static_cast<int>(state.range(0)));
    qsizetype bytes = 0;
    for (auto _ : state)
        bytes = DiaryWorkbook::write(diary.extract).size();
    label(state, diary);
    // Size of the last pass's output in millions of bytes: 2,500,000 bytes show as 2.5.
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_DiaryWorkbook)->Arg(5)->Arg(15)->Unit(benchmark::kMillisecond);

void BM_DiaryCsv(benchmark::State& state) {
    TenYears& diary = TenYears::get(static_cast<int>(state.range(0)));
    qsizetype bytes = 0;
    // Both CSV files are made in each pass, and their sizes are added together.
    for (auto _ : state)
        bytes = DiaryCsv::entries(diary.extract).size() + DiaryCsv::days(diary.extract).size();
    label(state, diary);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_DiaryCsv)->Arg(5)->Arg(15)->Unit(benchmark::kMillisecond);

// What the user waits for: the diary read, written and saved (range 1: 0 workbook, 1 CSV).
void BM_DiaryExportToFile(benchmark::State& state) {
    TenYears& diary = TenYears::get(static_cast<int>(state.range(0)));
    const auto format = state.range(1) == 0 ? DiaryExport::Format::Xlsx : DiaryExport::Format::Csv;
    QTemporaryDir out;
    const QString path = out.filePath(DiaryExport::offeredFileName(format));
    for (auto _ : state) {
        // Read anew in each pass instead of taking diary.extract, so the time includes the
        // database read.
        const DiaryExtract read = DiaryExtract::read(diary.database->connection(), diary.range);
        const DiaryExport::Result saved = DiaryExport::save(read, format, path);
        if (!saved.ok)
            state.SkipWithError(saved.message.toStdString().c_str());
    }
    label(state, diary);
    state.SetLabel(std::string(format == DiaryExport::Format::Xlsx ? "xlsx, " : "csv, ") +
                   std::to_string(diary.extract.entries.size()) + " entries");
}
// Each pair is entries a day, then format: {15, 1} is 15 a day as CSV. Real time is used because
// CPU time would leave out waiting for the disk.
BENCHMARK(BM_DiaryExportToFile)
    ->Args({5, 0})
    ->Args({5, 1})
    ->Args({15, 0})
    ->Args({15, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

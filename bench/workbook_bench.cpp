// Writing and reading workbooks: a list of 20,000 products and a plan of 50 entries.
// bench/workbook-vs-openpyxl.sh compares the list figures with openpyxl on the same file.

#include "GeneratedProducts.h"
#include "core/workbook/WorkbookImport.h"
#include "core/workbook/WorkbookLayouts.h"

#include <benchmark/benchmark.h>

namespace {

// The products are made once, ahead of the timed loop, so the figure covers only building the
// workbook; DoNotOptimize keeps the unused result from being dropped.
void writeList20000(benchmark::State& state) {
    const QList<Eat> entries = products(20000, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(Workbook::writeListWorkbook(entries));
}

// The input is this program's own output, written once outside the timing, so a change in
// writeListWorkbook can move this figure as well.
void readList20000(benchmark::State& state) {
    const QByteArray bytes = Workbook::writeListWorkbook(products(20000, 1));
    for (auto _ : state) {
        const Workbook::ReadResult read = Workbook::readWorkbookBytes(bytes, QStringLiteral("list.xlsx"));
        // A read that lost rows could look like a speed-up, so a wrong count is reported as an
        // error.
        if (read.count() != 20000)
            state.SkipWithError("the list did not read back");
    }
}

void writePlan50(benchmark::State& state) {
    const QList<Eat> entries = products(50, 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(Workbook::writePlanWorkbook(entries));
}

// The small counterpart of the list case: with 50 entries, costs that do not grow with the rows
// weigh more.
void readPlan50(benchmark::State& state) {
    const QByteArray bytes = Workbook::writePlanWorkbook(products(50, 5));
    for (auto _ : state) {
        if (Workbook::readWorkbookBytes(bytes, QStringLiteral("plan.xlsx")).count() != 50)
            state.SkipWithError("the plan did not read back");
    }
}

} // namespace

BENCHMARK(writeList20000)->Unit(benchmark::kMillisecond);
BENCHMARK(readList20000)->Unit(benchmark::kMillisecond);
BENCHMARK(writePlan50)->Unit(benchmark::kMillisecond);
BENCHMARK(readPlan50)->Unit(benchmark::kMillisecond);

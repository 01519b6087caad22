// A workbook read off the interface thread: its progress, a stop asked for before it or while it
// runs, and reads on two worker threads at once.

#include "TestSupport.h"
#include "XlsxTestFiles.h"
#include "core/workbook/WorkbookImport.h"
#include "core/workbook/WorkbookLayouts.h"

#include <future>
#include <gtest/gtest.h>
#include <stop_token>
#include <thread>
#include <vector>

namespace {

// A list of `count` foods in a workbook file, with a sheet of some megabytes.
QString listFile(const TestFolder& folder, const QString& name, int count) {
    QList<Eat> entries;
    for (int i = 0; i < count; ++i)
        entries.append(makeEat(QStringLiteral("Продукт номер %1 из списка").arg(i), 100, i % 50, 3.5, 20.25,
                               100 + i % 400, 0));
    const QString path = folder.file(name);
    writeFile(path, Workbook::writeListWorkbook(entries));
    return path;
}

struct Reports {
    std::vector<Workbook::ReadProgress> seen;
    Workbook::ReadControl control() {
        return {std::stop_token(), [this](const Workbook::ReadProgress& p) { seen.push_back(p); }};
    }
};

} // namespace

TEST(WorkbookReadControl, ProgressGrowsToTheEndWithTheRowsRead) {
    TestFolder folder;
    const QString path = listFile(folder, QStringLiteral("список.xlsx"), 30000);
    Reports reports;
    const Workbook::ReadResult result = Workbook::readWorkbookFile(path, reports.control());
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.count(), 30000);
    ASSERT_GT(reports.seen.size(), 10u);
    EXPECT_LE(reports.seen.size(), 1001u);
    for (size_t i = 1; i < reports.seen.size(); ++i) {
        EXPECT_GT(reports.seen[i].fraction, reports.seen[i - 1].fraction);
        EXPECT_GE(reports.seen[i].rowsRead, reports.seen[i - 1].rowsRead);
    }
    EXPECT_GT(reports.seen.front().fraction, 0);
    EXPECT_EQ(reports.seen.back().fraction, 1);
    EXPECT_EQ(reports.seen.back().rowsRead, 30000 + 3); // the title and header rows too

    // Without a callback, or from bytes, the read is the same.
    const Workbook::ReadResult plain = Workbook::readWorkbookFile(path);
    EXPECT_EQ(plain.entries, result.entries);
    Reports fromBytes;
    EXPECT_EQ(Workbook::readWorkbookBytes(readFile(path), QStringLiteral("список.xlsx"), fromBytes.control())
                  .entries,
              result.entries);
    EXPECT_EQ(fromBytes.seen.back().fraction, 1);
}

TEST(WorkbookReadControl, AStopEndsTheReadAsCancelled) {
    TestFolder folder;
    const QString path = listFile(folder, QStringLiteral("список.xlsx"), 30000);

    // Asked before the read: nothing is read.
    std::stop_source before;
    before.request_stop();
    Reports none;
    Workbook::ReadControl control = none.control();
    control.stop = before.get_token();
    Workbook::ReadResult result = Workbook::readWorkbookFile(path, control);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error.toStdString(), "Чтение файла «список.xlsx» прервано.");
    EXPECT_EQ(result.count(), 0);
    EXPECT_TRUE(result.pickedFileName.isEmpty());
    EXPECT_TRUE(none.seen.empty());

    // Asked while the sheet is read (as a cancel button would be pressed): the read ends before
    // its end, and says so.
    std::stop_source during;
    std::vector<Workbook::ReadProgress> seen;
    control = {during.get_token(), [&](const Workbook::ReadProgress& p) {
                   seen.push_back(p);
                   if (p.fraction > 0.3)
                       during.request_stop();
               }};
    result = Workbook::readWorkbookBytes(readFile(path), QStringLiteral("список.xlsx"), control);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.count(), 0);
    ASSERT_FALSE(seen.empty());
    EXPECT_LT(seen.back().fraction, 0.5);
    EXPECT_LT(seen.back().rowsRead, 30000);

    // A refusal is no cancellation.
    const Workbook::ReadResult refused =
        Workbook::readWorkbookBytes("no workbook", QStringLiteral("x.xlsx"), none.control());
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.cancelled);
}

TEST(WorkbookReadControl, ReadsRunOnWorkerThreads) {
    TestFolder folder;
    const QString list = listFile(folder, QStringLiteral("список.xlsx"), 20000);
    const QString plan = folder.file(QStringLiteral("план.xlsx"));
    writeFile(plan, Workbook::writePlanWorkbook(
                        {makeEat(QStringLiteral("Рис"), 80.6, 7, 1, 78.9, 344, 0),
                         makeEat(QStringLiteral("Масло"), 0.49, 0.5, 82.5, 0.8, 999.99, 2)}));
    const Workbook::ReadResult listHere = Workbook::readWorkbookFile(list);
    const Workbook::ReadResult planHere = Workbook::readWorkbookFile(plan);

    // Two reads at once, each on its own thread, read what they read on this one.
    for (int round = 0; round < 3; ++round) {
        std::future<Workbook::ReadResult> listThere =
            std::async(std::launch::async, [&] { return Workbook::readWorkbookFile(list); });
        std::future<Workbook::ReadResult> planThere =
            std::async(std::launch::async, [&] { return Workbook::readWorkbookFile(plan); });
        EXPECT_EQ(listThere.get().entries, listHere.entries);
        EXPECT_EQ(planThere.get().entries, planHere.entries);
    }

    // This thread stops a read on a worker once the worker has told of its first progress (which
    // waits for the stop, so that the read cannot end before it).
    std::promise<void> started;
    bool told = false;
    Workbook::ReadResult stopped;
    std::jthread worker([&](std::stop_token stop) {
        stopped = Workbook::readWorkbookFile(list, {stop, [&](const Workbook::ReadProgress&) {
                                                        if (told)
                                                            return;
                                                        told = true;
                                                        started.set_value();
                                                        while (!stop.stop_requested())
                                                            std::this_thread::yield();
                                                    }});
    });
    started.get_future().wait();
    worker.request_stop();
    worker.join();
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(stopped.count(), 0);
}

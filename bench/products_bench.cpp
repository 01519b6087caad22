// Bulk inserts of products: 100,000 rows through insertProductsInChunks against the sqlite3
// shell's .import of the same rows into the same database (one prepared insert in one
// transaction, no program around it, but one row a statement), a list workbook of 100,000
// rows read and inserted end to end, and the same insert as the window makes it, one step of its
// history (recorded, then taken back). Each run starts from a copy of one prepared database, opened
// by the program once, so both sides write through whatever the file keeps beside the tables
// (the name indexes).
// Needs the sqlite3 shell (scripts/install-deps.sh --bench).

#include "GeneratedProducts.h"
#include "core/store/DatabaseFile.h"
#include "core/store/ProductStore.h"
#include "core/store/RecordedChanges.h"
#include "core/workbook/WorkbookImport.h"
#include "core/workbook/WorkbookLayouts.h"
#include "core/workbook/WorkbookSaver.h"
#include "core/workbook/XlsxReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

constexpr int rowCount = 100000;

// A database made from the schema and opened once by the program, and the rows as CSV for the
// shell (ids given, since .import cannot leave a column out).
struct Fixture {
    QTemporaryDir dir;
    QString templatePath;
    QString csvPath;
    QList<Eat> entries = products(rowCount);

    Fixture() {
        QFile schema(QStringLiteral(PELMORA_SOURCE_DIR "/data/schema.sql"));
        if (!schema.open(QIODevice::ReadOnly))
            throw std::runtime_error("no data/schema.sql");
        const QString made = dir.filePath(QStringLiteral("schema.db"));
        {
            SQLite::Database db(made.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            db.exec(schema.readAll().toStdString());
        }
        const QString prepared = dir.filePath(QStringLiteral("prepared"));
        QDir().mkpath(prepared);
        {
            DatabaseFile file(prepared, made);
            file.connection();
        }
        templatePath = prepared + QStringLiteral("/") + QString::fromLatin1(DatabaseFile::fileName);

        csvPath = dir.filePath(QStringLiteral("rows.csv"));
        QFile csv(csvPath);
        if (!csv.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the CSV");
        QTextStream out(&csv);
        for (int i = 0; i < entries.size(); ++i) {
            const Eat& e = entries.at(i);
            out << i + 1 << ",\"" << e.name << "\"," << e.prote << ',' << e.fat << ',' << e.carb << ','
                << e.calo << '\n';
        }
    }

    // A fresh copy of the prepared database in a folder of its own.
    QString freshFolder(int run) const {
        const QString folder = dir.filePath(QStringLiteral("run%1").arg(run));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QFile::copy(templatePath, folder + QStringLiteral("/") + QString::fromLatin1(DatabaseFile::fileName));
        return folder;
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void insertProductsInChunks100000(benchmark::State& state) {
    Fixture& f = fixture();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = f.freshFolder(run++);
        state.ResumeTiming();
        DatabaseFile file(folder, f.templatePath);
        ProductStore store(file);
        const auto result = store.insertProductsInChunks(ProductStore::Table::Own, f.entries);
        if (result.added != rowCount)
            state.SkipWithError("not every row went in");
    }
}

void sqliteShellImport100000(benchmark::State& state) {
    Fixture& f = fixture();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString db =
            f.freshFolder(run++) + QStringLiteral("/") + QString::fromLatin1(DatabaseFile::fileName);
        state.ResumeTiming();
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"),
                    {db, QStringLiteral(".import --csv ") + f.csvPath + QStringLiteral(" food2")});
        if (!shell.waitForFinished(600000) || shell.exitCode() != 0) {
            state.SkipWithError("the sqlite3 shell failed");
            break;
        }
        state.PauseTiming();
        DatabaseFile check(QFileInfo(db).path(), f.templatePath);
        ProductStore store(check);
        if (store.countNamed(ProductStore::Table::Own, f.entries.last().name) != 1)
            state.SkipWithError("the shell did not import the rows");
        state.ResumeTiming();
    }
}

// The insert as the window makes it: recorded for Ctrl+Z (what that takes, in bytes), then taken back.
void recordedInsertAndUndo100000(benchmark::State& state) {
    Fixture& f = fixture();
    int run = 0;
    double recordedBytes = 0;
    double undoMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = f.freshFolder(2000 + run++);
        state.ResumeTiming();
        DatabaseFile file(folder, f.templatePath);
        ProductStore store(file);
        RecordedChanges::Recording recording(file.connection());
        const auto result = store.insertProductsInChunks(ProductStore::Table::Own, f.entries);
        const RecordedChanges written = recording.finish();
        if (result.added != rowCount)
            state.SkipWithError("not every row went in");
        recordedBytes = static_cast<double>(written.byteSize());
        QElapsedTimer undo;
        undo.start();
        if (!written.undo(file.connection()))
            state.SkipWithError("the insert was not taken back");
        undoMs = static_cast<double>(undo.elapsed());
    }
    state.counters["recordedBytes"] = recordedBytes;
    state.counters["undoMs"] = undoMs;
}

// A list workbook of 100,000 rows (the reader's cap): the title rows and the products.
void listWorkbookToProducts100000(benchmark::State& state) {
    Fixture& f = fixture();
    const int count = XlsxReader::rowCap - 4;
    const QString path = f.dir.filePath(QStringLiteral("list.xlsx"));
    if (!QFile::exists(path))
        Workbook::saveWorkbookFile(Workbook::writeListWorkbook(f.entries.mid(0, count)), path, count);
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = f.freshFolder(1000 + run++);
        state.ResumeTiming();
        const Workbook::ReadResult read = Workbook::readWorkbookFile(path);
        DatabaseFile file(folder, f.templatePath);
        ProductStore store(file);
        const auto result = store.insertProductsInChunks(ProductStore::Table::Own, read.entries);
        if (result.added != count)
            state.SkipWithError("not every product went in");
    }
}

} // namespace

BENCHMARK(insertProductsInChunks100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(sqliteShellImport100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(recordedInsertAndUndo100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(listWorkbookToProducts100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

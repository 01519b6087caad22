// «+» after a write: the search page opens on an empty query, the search's first query, right
// after something was written to the database, by the program or by another program (a second
// connection), over 1,000,000 own products (bench/search/million-products.sql; PELMORA_PRODUCTS=N
// makes N instead) and the shipped base catalogue. The write itself is not timed. "nothing" is the
// query with no write before it. After another program's write the search answers from what it
// keeps and compares with the file on a thread of its own: foreignWriteFound times that.
//   build-bench/bench/search/pelmora_search_after_write_bench
#include "core/app/DayArithmetic.h"
#include "core/catalogue/ProductSearch.h"
#include "core/store/DatabaseFile.h"
#include "core/store/SearchIndex.h"
#include "core/store/SqlAccess.h"
#include "core/store/Stores.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

struct Catalogue {
    QTemporaryDir folder;
    DatabaseFile file{folder.path()};
    Stores stores{file};
    std::unique_ptr<SQLite::Database> other;
    std::int64_t day = DayArithmetic::dayNumber(QDateTime::currentDateTime());
    double keptMb = 0;

    Catalogue() {
        Connection& db = file.connection();
        QFile products(QStringLiteral(PELMORA_MILLION_PRODUCTS));
        if (!products.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read million-products.sql");
        QByteArray sql = products.readAll();
        if (const QByteArray count = qgetenv("PELMORA_PRODUCTS"); !count.isEmpty())
            sql.replace("< 1000000", "< " + count);
        db.exec(sql.toStdString());
        db.exec("PRAGMA synchronous = FULL; PRAGMA journal_mode = DELETE");
        stores.day.loadDayEntries(day); // the day's notes row, as the first visit makes it
        other = std::make_unique<SQLite::Database>(file.path().toStdString(), SQLite::OPEN_READWRITE);
        other->setBusyTimeout(5000);
        db.searchIndex().load();
        keptMb = double(db.searchIndex().keptBytes()) / (1024 * 1024);
    }
};

Catalogue& catalogue() {
    static Catalogue made;
    return made;
}

enum class Write { Nothing, Notes, Eat, OwnProduct };
const char* const writeNames[] = {"nothing", "notes", "eat", "food2"};

void write(Catalogue& c, Write what, bool own, std::int64_t n) {
    SQLite::Database& other = *c.other;
    Connection& db = c.file.connection();
    const std::int64_t product = 1 + (n * 7919) % 100; // a few products, renamed again and again
    switch (what) {
    case Write::Nothing:
        break;
    case Write::Notes:
        if (own) {
            c.stores.day.updateNotesWeight(c.day, 60 + double(n % 300) / 10);
        } else {
            SQLite::Statement update(other, "update notes set weight = ? where day = ?");
            update.bind(1, 60 + double(n % 300) / 10);
            update.bind(2, static_cast<int64_t>(c.day));
            update.exec();
        }
        break;
    case Write::Eat: {
        const char* sql = "insert into eat (day, clock, weight, name, prote, fat, carb, calo) "
                          "values (?, 1, 100, 'Гречка', 4.5, 1.2, 30, 165)";
        if (own) {
            Sql::rawUpdate(db, QString::fromLatin1(sql), {QVariant::fromValue<qint64>(c.day)});
        } else {
            SQLite::Statement insert(other, sql);
            insert.bind(1, static_cast<int64_t>(c.day));
            insert.exec();
        }
        break;
    }
    case Write::OwnProduct: {
        const QString name = QStringLiteral("Продукт %1").arg(n);
        if (own) {
            Sql::rawUpdate(db, QStringLiteral("update food2 set name = ? where id = ?"),
                           {name, QVariant::fromValue<qint64>(product)});
        } else {
            SQLite::Statement update(other, "update food2 set name = ? where id = ?");
            update.bind(1, name.toStdString());
            update.bind(2, static_cast<int64_t>(product));
            update.exec();
        }
        break;
    }
    }
}

void firstQueryAfterWrite(benchmark::State& state) {
    Catalogue& c = catalogue();
    const auto what = static_cast<Write>(state.range(0));
    const bool own = state.range(1) == 0;
    SearchIndex& index = c.file.connection().searchIndex();
    std::int64_t n = 0;
    qsizetype rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The comparison the write before began is taken in first.
        index.catchUp();
        write(c, what, own, ++n);
        state.ResumeTiming();
        rows = ProductSearch::find(index, 0, ProductSearch::wordsOf(QString())).size();
    }
    state.counters["kept_mb"] = c.keptMb;
    state.SetLabel(std::string(writeNames[state.range(0)]) +
                   (what == Write::Nothing ? ""
                    : own                  ? ", by the program"
                                           : ", by another program") +
                   ", " + std::to_string(rows) + " rows");
}

// Another program's write until a search finds it (wall time): the search that begins the
// comparison, the comparison on its thread, and the search after it, which reads the rows found
// differing by id ("then"; CPU time of that search alone with "after" only).
void foreignWriteFound(benchmark::State& state) {
    Catalogue& c = catalogue();
    const auto what = static_cast<Write>(state.range(0));
    const bool afterOnly = state.range(1) != 0;
    SearchIndex& index = c.file.connection().searchIndex();
    std::int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        index.catchUp();
        write(c, what, false, ++n);
        if (afterOnly) {
            ProductSearch::find(index, 0, ProductSearch::wordsOf(QString()));
            index.catchUp();
        }
        state.ResumeTiming();
        if (!afterOnly) {
            ProductSearch::find(index, 0, ProductSearch::wordsOf(QString()));
            index.catchUp();
        }
        benchmark::DoNotOptimize(ProductSearch::find(index, 0, ProductSearch::wordsOf(QString())).size());
    }
    state.SetLabel(std::string(writeNames[state.range(0)]) + ", by another program" +
                   (afterOnly ? ": the search after the comparison" : ": until found"));
}

// The first search of a run: every table read whole.
void firstQueryAfterOpening(benchmark::State& state) {
    Catalogue& c = catalogue();
    SearchIndex& index = c.file.connection().searchIndex();
    for (auto _ : state) {
        index.forget();
        benchmark::DoNotOptimize(ProductSearch::find(index, 0, ProductSearch::wordsOf(QString())).size());
    }
}

} // namespace

BENCHMARK(firstQueryAfterOpening)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// Each write of another program is compared for a while, untimed, before the next one: a few
// iterations.
BENCHMARK(firstQueryAfterWrite)
    ->Args({0, 0})
    ->ArgsProduct({{1, 2, 3}, {0}})
    ->ArgNames({"write", "other"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(firstQueryAfterWrite)
    ->ArgsProduct({{1, 2, 3}, {1}})
    ->ArgNames({"write", "other"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(foreignWriteFound)
    ->ArgsProduct({{1, 3}, {0, 1}})
    ->ArgNames({"write", "after"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

int main(int argc, char** argv) {
    std::fprintf(stderr, "making the products...\n");
    catalogue();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

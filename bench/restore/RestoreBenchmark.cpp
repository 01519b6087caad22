// A backup and a restore of a database of N rows (seven in ten diary entries, three in ten own
// products with names in no order), wall time of the program's code against the sqlite3 shell's
// .backup and .restore of the same files; then how each grows with N (the exponent k of t ~ N^k
// between the smallest and the largest size). The restore counts its check before the question
// (DatabaseRestore::prepare) and its replacing after (apply), as the window runs them. Needs the sqlite3
// shell (scripts/install-deps.sh --bench).
//   pelmora_restore_bench [ROWS ...]   (default 250000 500000 1000000)

#include "core/backup/DatabaseBackup.h"
#include "core/backup/DatabaseRestore.h"
#include "core/store/DatabaseFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

// Builds a throwaway database for each requested size and times four operations on it, printing a
// table row per size. main makes an empty database from the schema, measure copies and fills it,
// then runs backup, shell backup, restore and shell restore through fastest. The order matters:
// both restores read the file that the program's own backup left behind. A failed step throws, and
// nothing here catches it, so a broken run ends without figures for that size.
constexpr int runs = 3; // the fastest of these is shown

// One transaction holds both tables, so SQLite does not commit per row. An exception before the
// commit rolls everything back.
void fill(SQLite::Database& db, int rows) {
    SQLite::Transaction transaction(db);
    const int diary = rows * 7 / 10;
    SQLite::Statement eat(db, "insert into eat (day, clock, weight, name, prote, fat, carb, calo) "
                              "values (?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < diary; ++i) {
        // Fifteen entries share a day, three for each clock value 0 to 4. With 1,000,000 rows, the
        // 700,000 entries cover days 10000 to 56666.
        eat.bind(1, 10000 + i / 15);
        eat.bind(2, i % 5);
        eat.bind(3, 100 + i % 200);
        eat.bind(4, "Продукт " + std::to_string(i % 5000) + ", тестовый");
        eat.bind(5, (i * 37 % 3000) / 100.0);
        eat.bind(6, (i * 53 % 4000) / 100.0);
        eat.bind(7, (i * 71 % 8000) / 100.0);
        eat.bind(8, (i * 97 % 90000) / 100.0 + 1);
        eat.exec();
        // A statement that has been run must be reset before it can be bound and run again.
        eat.reset();
    }
    SQLite::Statement food(db, "insert into food2 (name, prote, fat, carb, calo) values (?, ?, ?, ?, ?)");
    for (int i = 0; i < rows - diary; ++i) {
        // Names in no order: the name index takes them all over its pages.
        const unsigned scrambled = unsigned(i) * 2654435761u;
        // The unsigned product wraps modulo 2^32, and the odd multiplier keeps names distinct: i =
        // 1 gives 2654435761, i = 2 gives 1013904226.
        food.bind(1, "Продукт " + std::to_string(scrambled) + ", тестовый");
        food.bind(2, (i * 37 % 3000) / 100.0);
        food.bind(3, (i * 53 % 4000) / 100.0);
        food.bind(4, (i * 71 % 8000) / 100.0);
        food.bind(5, (i * 97 % 90000) / 100.0 + 1);
        food.exec();
        food.reset();
    }
    transaction.commit();
}

// Returns seconds. The preparation runs before each round, outside the timer, and may be empty.
double fastest(const std::function<void()>& prepare, const std::function<void()>& work) {
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

// Blocks for up to ten minutes. A shell that cannot start, runs too long or exits with a nonzero
// code throws. The time to start the process counts in the shell's figures.
void shell(const QString& db, const QString& command) {
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {db, command});
    if (!sqlite.waitForFinished(600000) || sqlite.exitCode() != 0)
        throw std::runtime_error("the sqlite3 shell failed: " + sqlite.readAllStandardError().toStdString());
}

// All times are in seconds; stages is keyed by the number that stageName turns into text.
struct Figures {
    int rows;
    double backup, shellBackup, restore, shellRestore;
    std::map<int, double> stages; // seconds in each step of the fastest restore
};

// The position in the table is the stage's number, with no range check: stage must be 0 to 8, and
// a change to WorkProgress::Stage must be matched here.
const char* stageName(int stage) {
    static const char* const names[] = {"check the file", "copy the rows",    "check the values",
                                        "index",          "keep the current", "replace",
                                        "copy pages",     "check the copy",   "wait for a lock"};
    return names[stage];
}

Figures measure(const QString& root, const QString& shipped, int rows) {
    const QDir dir(root);
    const QString data = dir.filePath(QStringLiteral("data%1").arg(rows));
    QDir().mkpath(data);
    const QString live = QDir(data).filePath(QString::fromLatin1(DatabaseFile::fileName));
    // QFile::copy does not overwrite, so a size given twice needs the old file gone first.
    QFile::remove(live);
    QFile::copy(shipped, live);
    QFile::setPermissions(live, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        // The block closes this connection before the timed work opens the file.
        SQLite::Database db(live.toStdString(), SQLite::OPEN_READWRITE);
        fill(db, rows);
    }
    const QString copy = dir.filePath(QStringLiteral("copy%1.db").arg(rows));
    const QString shellCopy = dir.filePath(QStringLiteral("shell-copy%1.db").arg(rows));
    Figures f{rows, 0, 0, 0, 0, {}};
    const auto clearKept = [&] {
        for (const QString& name : QDir(data).entryList({QStringLiteral("b4-before-restore-*")}))
            QFile::remove(QDir(data).filePath(name));
    };

    // Removing the copy before a round, not after, leaves the last one in place for the restores
    // below.
    f.backup = fastest([&] { QFile::remove(copy); },
                       [&] {
                           DatabaseFile database(data, shipped);
                           if (!DatabaseBackup::write(database.connection(), copy).ok)
                               throw std::runtime_error("backup failed");
                       });
    f.shellBackup = fastest([&] { QFile::remove(shellCopy); },
                            [&] { shell(live, QStringLiteral(".backup '%1'").arg(shellCopy)); });
    double best = 1e300;
    f.restore = fastest(clearKept, [&] {
        DatabaseFile database(data, shipped);
        // Whatever the first call costs falls before the inner clock starts, though the timer in
        // fastest still counts it.
        database.connection();
        std::map<int, double> stages;
        QElapsedTimer clock;
        clock.start();
        int stage = -1;
        WorkProgress work;
        work.told = [&](WorkProgress::Stage now, qint64, qint64) {
            // Repeated reports of the same stage are progress only; the clock is read just when
            // the stage changes.
            if (int(now) == stage)
                return;
            const double at = clock.nsecsElapsed() / 1e9;
            if (stage >= 0)
                stages[stage] += at;
            // Subtracting the start and adding the end later leaves the duration: entered at 0.1
            // and left at 0.4 gives 0.3. A stage entered twice sums both visits.
            stages[int(now)] -= at;
            stage = int(now);
        };
        const BackupResult result =
            DatabaseRestore::restore(database, copy, QDateTime::currentDateTime(), work);
        if (!result.ok)
            throw std::runtime_error("restore failed: " + result.message.toStdString());
        const double took = clock.nsecsElapsed() / 1e9;
        // No further report closes the last stage, so it is closed here.
        if (stage >= 0)
            stages[stage] += took;
        // Compared by the inner clock, so the steps kept all come from one run and leave out
        // opening the database.
        if (took < best) {
            best = took;
            f.stages = stages;
        }
    });
    clearKept();
    f.shellRestore = fastest({}, [&] { shell(live, QStringLiteral(".restore '%1'").arg(copy)); });
    return f;
}

// Four times the rows taking four times as long gives 1, sixteen times as long gives 2. The row
// counts must differ, or the divisor is zero.
double growth(double small, double large, int smallRows, int largeRows) {
    return std::log(large / small) / std::log(double(largeRows) / smallRows);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("pelmora.*=false"));
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {250000, 500000, 1000000};
    QTemporaryDir root;
    QFile schema(QStringLiteral(PELMORA_SOURCE_DIR "/data/schema.sql"));
    if (!root.isValid() || !schema.open(QIODevice::ReadOnly))
        return 1;
    // Holds the schema without rows; every size starts from a copy of it.
    const QString shipped = root.filePath(QStringLiteral("schema.db"));
    {
        SQLite::Database db(shipped.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(schema.readAll().toStdString());
    }
    std::vector<Figures> all;
    std::printf("%9s | %9s %9s %6s | %9s %9s %6s\n", "rows", "backup s", ".backup", "ratio", "restore s",
                ".restore", "ratio");
    for (const int rows : sizes) {
        const Figures f = measure(root.path(), shipped, rows);
        all.push_back(f);
        std::printf("%9d | %9.3f %9.3f %6.2f | %9.3f %9.3f %6.2f\n", rows, f.backup, f.shellBackup,
                    f.backup / f.shellBackup, f.restore, f.shellRestore, f.restore / f.shellRestore);
        std::printf("          restore steps:");
        for (const auto& [stage, seconds] : f.stages)
            std::printf(" %s %.3f;", stageName(stage), seconds);
        std::printf("\n");
        // Shows each size as soon as it is measured, even when the output goes to a pipe.
        std::fflush(stdout);
    }
    if (all.size() > 1) {
        // First and last are taken in the order given on the command line, without sorting.
        // Swapping the two leaves the exponent the same, as both logarithms change sign.
        const Figures& a = all.front();
        const Figures& b = all.back();
        std::printf("growth %d → %d rows: backup %.2f (.backup %.2f), restore %.2f (.restore %.2f)\n", a.rows,
                    b.rows, growth(a.backup, b.backup, a.rows, b.rows),
                    growth(a.shellBackup, b.shellBackup, a.rows, b.rows),
                    growth(a.restore, b.restore, a.rows, b.rows),
                    growth(a.shellRestore, b.shellRestore, a.rows, b.rows));
    }
    return 0;
}

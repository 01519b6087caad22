// pelmora-cli day and backup: a day of the diary from the command line, a copy of the database.

#include "CliRunner.h"
#include "OutOfRangeRows.h"
#include "TestSupport.h"
#include "core/app/DayArithmetic.h"
#include "core/app/Numbers.h"
#include "core/backup/BackupFileCheck.h"
#include "core/diary/DayRecord.h"
#include "core/nutrition/EntryListModel.h"
#include "core/store/DamagedValues.h"
#include "core/store/DatabaseFile.h"
#include "core/store/SqlAccess.h"
#include "core/workbook/WorkbookImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <SQLiteCpp/Statement.h>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

// The number depends on the system time zone, so a row written here is found by --date only while
// the command counts days in the same zone.
std::int64_t dayOf(int year, int month, int day) {
    return DayArithmetic::dayNumber(QDate(year, month, day), QTimeZone::systemTimeZone());
}

// A diary with one full day, 2024-03-05, and its neighbours.
struct DayDiary {
    TestDatabase s;
    QString path;
    DayDiary() {
        Connection& db = s.database.connection();
        const std::int64_t day = dayOf(2024, 3, 5);
        // Clock 2 is inserted first, so the expected order Каша, Творог, Борщ shows that entries
        // are sorted by clock; the two rows of clock 0 keep their insertion order. The rows of day
        // - 1 and day + 1 must stay out of the sums and the list.
        const struct {
            std::int64_t day;
            int clock;
            double weight;
            const char* name;
            double prote, fat, carb, calo;
        } rows[] = {{day, 2, 300, "Борщ", 2.9, 2.2, 5.2, 52},
                    {day, 0, 200, "Каша\tовсяная", 3, 4, 14, 102},
                    {day, 0, 150, "Творог", 17.2, 5, 1.8, 121},
                    {day - 1, 0, 100, "Вчерашний сыр", 25, 30, 0, 360},
                    {day + 1, 4, 100, "Завтрашний кефир", 3, 1, 4, 40}};
        for (const auto& r : rows)
            Sql::rawUpdate(
                db,
                QStringLiteral("insert into eat (day, clock, weight, name, prote, fat, carb, calo) "
                               "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                {QVariant::fromValue<qint64>(r.day), r.clock, r.weight, QString::fromUtf8(r.name), r.prote,
                 r.fat, r.carb, r.calo});
        // The note holds a real line break, which the day command must print as a backslash and an
        // n to keep one key per line.
        Sql::rawUpdate(db,
                       QStringLiteral("insert into notes (day, weight, water, note) values (?, 72.5, 0, ?)"),
                       {QVariant::fromValue<qint64>(day), QString::fromUtf8("после бега\nхорошо")});
        path = s.database.path();
    }
};

// dataHome is the folder in which the command looks for the user's database when --db is missing;
// the tests that pass --db leave it empty.
CliResult day(const QStringList& args, const QString& dataHome = QString()) {
    return runCli(QStringList{QStringLiteral("day")} + args, QByteArray(), dataHome);
}

} // namespace

TEST(DayCommand, PrintsTheDayWithWeightNoteAndTotals) {
    DayDiary diary;
    const QByteArray before = readFile(diary.path);
    const CliResult run =
        day({QStringLiteral("--db"), diary.path, QStringLiteral("--date"), QStringLiteral("2024-03-05")});
    // The balance counts 4, 9 and 4 kcal per gram of protein, fat and carbohydrates: 40.5, 22.1
    // and 46.3 g give 162, 198.9 and 185.2, together 546.1, which rounds to 30-36-34. It does not
    // rest on the kcal sum of 541.5. In the entry lines the tab within the porridge's name becomes
    // a space, since tabs separate the fields.
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Sums: weight 650; protein 6 + 25.8 + 8.7; fat 8 + 7.5 + 6.6; carb 28 + 2.7 + 15.6; kcal 204 + 181.5 +
    // 156.
    EXPECT_EQ(run.out.toStdString(), "date=2024-03-05\n"
                                     "bodyWeight=72.5\n"
                                     "note=после бега\\nхорошо\n"
                                     "count=3\n"
                                     "weight=650\n"
                                     "protein=40.5\n"
                                     "fat=22.1\n"
                                     "carb=46.3\n"
                                     "kcal=541.5\n"
                                     "balance=30-36-34\n"
                                     "slot0=2\n"
                                     "slot1=0\n"
                                     "slot2=1\n"
                                     "slot3=0\n"
                                     "slot4=0\n"
                                     "0\t200\tКаша овсяная\t3\t4\t14\t102\n"
                                     "0\t150\tТворог\t17.2\t5\t1.8\t121\n"
                                     "2\t300\tБорщ\t2.9\t2.2\t5.2\t52\n");
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();

    // A day without anything: no weight, no note, zero sums; the file named is only read.
    const CliResult empty =
        day({QStringLiteral("--db"), diary.path, QStringLiteral("--date"), QStringLiteral("2023-01-01")});
    ASSERT_EQ(empty.status, 0) << empty.err.toStdString();
    EXPECT_TRUE(empty.out.startsWith("date=2023-01-01\nbodyWeight=0\nnote=\ncount=0\n"))
        << empty.out.toStdString();
    EXPECT_EQ(readFile(diary.path), before);
}

TEST(DayCommand, ADamagedValueReadsAsZeroAndIsToldOnceOnStandardError) {
    DayDiary diary;
    // Written by another program: an empty kcal, a text where the weight belongs and a huge
    // negative body weight.
    Sql::rawUpdate(diary.s.database.connection(),
                   QStringLiteral("update eat set calo = null where name = 'Творог'"));
    // An ordinary SQLite column keeps text that does not look like a number, so the word is stored
    // as it is and the reader has to cope with it.
    Sql::rawUpdate(diary.s.database.connection(),
                   QStringLiteral("update eat set weight = 'двести' where name = 'Борщ'"));
    Sql::rawUpdate(diary.s.database.connection(), QStringLiteral("update notes set weight = -1e300"));
    const CliResult run =
        day({QStringLiteral("--db"), diary.path, QStringLiteral("--date"), QStringLiteral("2024-03-05")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("bodyWeight=0\n")) << run.out.toStdString();
    // A damaged entry is kept, not skipped, so the count stays 3. Творог has lost its kcal and
    // Борщ its weight, so each adds 0 to the sum, and 200 g at 102 kcal per 100 g leave 204.
    EXPECT_TRUE(run.out.contains("count=3\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("kcal=204\n")) << run.out.toStdString(); // the porridge alone
    const QString err = QString::fromUtf8(run.err);
    // One line break means one message: the first damaged value is named with its record and date,
    // and the other two of the three are only given as a number.
    EXPECT_EQ(err.count(u'\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(err.startsWith(QStringLiteral("pelmora-cli day: В базе данных «b4.db» повреждена запись ")))
        << run.err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("за 05.03.2024 — значение «")));
    EXPECT_TRUE(err.contains(QStringLiteral("Повреждённых записей ещё: 2.")));
    EXPECT_FALSE(err.contains(QStringLiteral("удалите")));
}

// The expected values are not constants but come from the core, read in this process: DayRecord
// gives the entries, EntryListModel the sums and DamagedValues the message. The command has to
// agree with all three.
TEST(DayCommand, ListsAndCountsEveryEntryAsTheDiaryReadsItAndTellsTheDamagedOnes) {
    DayDiary diary;
    const std::int64_t shownDay = dayOf(2024, 3, 5);
    const QList<OutOfRangeEntry>& cases = outOfRangeEntries();
    for (qsizetype i = 0; i < cases.size(); ++i)
        writeOutOfRange(diary.path, QStringLiteral("eat"), shownDay, QStringLiteral("Продукт %1").arg(i),
                        cases[i]);
    // The day as the diary reads it, and what it tells.
    DamagedValues::forget();
    // The read has to stand between forget() and takeNew(): told is meant to hold what this one
    // read finds, and leftovers from an earlier test in the same process would spoil the
    // comparison below.
    const DayRecord record = DayRecord::read(diary.s.database.connection(), shownDay);
    const QStringList told = DamagedValues::takeNew();
    ASSERT_EQ(record.entries.size(), 3 + cases.size());
    EntryListModel shown(ListMode::Day);
    shown.setEntries(record.entries);

    const CliResult run =
        day({QStringLiteral("--db"), diary.path, QStringLiteral("--date"), QStringLiteral("2024-03-05")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    // The key=value lines hold no tab and an entry line has six, so the tab alone tells the two
    // kinds apart.
    const QStringList entryLines = lines.filter(QStringLiteral("\t"));
    EXPECT_EQ(entryLines.size(), record.entries.size());
    EXPECT_TRUE(lines.contains(QStringLiteral("count=%1").arg(record.entries.size())))
        << run.out.toStdString();
    EXPECT_EQ(shown.count(), record.entries.size()) << "the diary shows every entry too";
    EXPECT_TRUE(lines.contains(QStringLiteral("kcal=") + Numbers::shortest(shown.kcal())))
        << run.out.toStdString();
    // The slot counts must add up to the number of entries, so an entry whose clock lies outside 0
    // to 4 still has to land in one of the five slots.
    int inSlots = 0;
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("slot")))
            inSlots += line.section(u'=', 1).toInt();
    }
    EXPECT_EQ(inSlots, record.entries.size());
    // Nothing below 0 and no slot but the five.
    for (const QString& line : entryLines) {
        // The fields are slot, weight, name, protein, fat, carbohydrates and kcal. Field 2 is the
        // name, which is why the number check below passes over it. split() keeps empty fields, so
        // the positions hold.
        const QStringList fields = line.split(u'\t');
        ASSERT_EQ(fields.size(), 7) << line.toStdString();
        EXPECT_GE(fields[0].toInt(), 0);
        EXPECT_LE(fields[0].toInt(), 4);
        for (const int number : {1, 3, 4, 5, 6})
            EXPECT_FALSE(fields[number].startsWith(u'-') || fields[number].contains(QStringLiteral("inf")))
                << line.toStdString();
    }
    // The number belongs to the set that outOfRangeEntries() returns: a new case there that reads
    // as damaged changes it.
    EXPECT_EQ(told.size(), 8);
    EXPECT_EQ(QString::fromUtf8(run.err), QStringLiteral("pelmora-cli day: ") +
                                              DamagedValues::message(told, QStringLiteral("b4.db")) + u'\n');
}

// Both layouts are read back with the core's own reader and must give the same names in slot
// order. The tab in the porridge's name survives in the workbook; only the printed day replaces it
// with a space.
TEST(DayCommand, ExportsTheDayWorkbook) {
    DayDiary diary;
    TestFolder out;
    for (const char* layout : {"plan", "list"}) {
        const QString file = out.file(QStringLiteral("day-%1.xlsx").arg(QString::fromLatin1(layout)));
        const CliResult run = day({QStringLiteral("export"), QStringLiteral("--db"), diary.path,
                                   QStringLiteral("--date"), QStringLiteral("2024-03-05"),
                                   QStringLiteral("--layout"), QString::fromLatin1(layout), file});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out.toStdString(), "Сохранено 3 продуктов!\n");
        const Workbook::ReadResult read = Workbook::readWorkbookFile(file);
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        QStringList names;
        for (const Eat& entry : read.entries)
            names << entry.name;
        EXPECT_EQ(names, (QStringList{QString::fromUtf8("Каша\tовсяная"), QString::fromUtf8("Творог"),
                                      QString::fromUtf8("Борщ")}))
            << layout;
    }

    // An empty day writes nothing, as the diary refuses it.
    const QString nothing = out.file(QStringLiteral("nothing.xlsx"));
    const CliResult empty =
        day({QStringLiteral("export"), QStringLiteral("--db"), diary.path, QStringLiteral("--date"),
             QStringLiteral("2023-01-01"), QStringLiteral("--layout"), QStringLiteral("plan"), nothing});
    // Status 1 stands for a well-formed request that cannot be met, while bad arguments get 2. No
    // file may be left behind, not even an empty one.
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err.toStdString(), "pelmora-cli day: Нечего сохранять!\n");
    EXPECT_FALSE(QFile::exists(nothing));
}

TEST(DayCommand, NeverWritesOverTheDatabaseItReads) {
    DayDiary diary;
    TestFolder other;
    // The same file by other names: another spelling, a symbolic link, a hard link; and its log.
    const QString link = other.file(QStringLiteral("link.db"));
    const QString hardLink = other.file(QStringLiteral("hard.db"));
    ASSERT_TRUE(QFile::link(diary.path, link));
    // A hard link has no target to resolve: its path is as real as the first one, so comparing
    // canonical paths does not reveal it and the identity of the file has to be compared. Both
    // folders must lie on one file system, or link() fails.
    ASSERT_EQ(::link(QFile::encodeName(diary.path).constData(), QFile::encodeName(hardLink).constData()), 0);
    const QString spelled =
        QFileInfo(diary.path).absolutePath() + QStringLiteral("/./") + QFileInfo(diary.path).fileName();
    const QByteArray before = readFile(diary.path);
    // SQLite takes a file with the -wal suffix beside a database for its write-ahead log, so an
    // export under that name would get in the way of later reads.
    for (const QString& output : {diary.path, spelled, link, hardLink, diary.path + QStringLiteral("-wal")}) {
        const CliResult run =
            day({QStringLiteral("export"), QStringLiteral("--db"), diary.path, QStringLiteral("--date"),
                 QStringLiteral("2024-03-05"), QStringLiteral("--layout"), QStringLiteral("list"), output});
        EXPECT_EQ(run.status, 1) << output.toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(QStringLiteral("это файл базы данных")))
            << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(readFile(diary.path), before) << output.toStdString();
    }
    EXPECT_FALSE(QFile::exists(diary.path + QStringLiteral("-wal")));

    // Without --db: the user's own database.
    TestFolder home;
    DatabaseFile users(QDir(home.path()).filePath(QStringLiteral("Pelmora")));
    users.connection();
    const QByteArray usersBefore = readFile(users.path());
    // The command takes its database from the data home here, so users.path() is both its source
    // and the output asked for.
    const CliResult own =
        day({QStringLiteral("export"), QStringLiteral("--layout"), QStringLiteral("plan"), users.path()},
            home.path());
    EXPECT_EQ(own.status, 1) << own.err.toStdString();
    EXPECT_EQ(readFile(users.path()), usersBefore);
}

TEST(DayCommand, AGivenDatabaseIsOnlyReadAndALockIsWaitedOut) {
    DayDiary diary;
    const QByteArray before = readFile(diary.path);
    // The running program holds a write lock for a moment.
    SQLite::Database program(diary.path.toStdString(), SQLite::OPEN_READWRITE);
    // In rollback-journal mode an exclusive lock shuts out readers too, so the command cannot read
    // until the rollback 300 ms later. The transaction changes nothing, so the file keeps its
    // bytes.
    program.exec("BEGIN EXCLUSIVE");
    // The main thread is blocked in runCli(), so another one has to let go of the lock. It uses
    // program by reference, and the main thread leaves that connection alone until join().
    // Destroying the thread without joining it would end the whole test program.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        program.exec("ROLLBACK");
    });
    const CliResult run =
        day({QStringLiteral("--db"), diary.path, QStringLiteral("--date"), QStringLiteral("2024-03-05")});
    release.join();
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(readFile(diary.path), before);
}

TEST(DayCommand, AReadOnlyDatabaseInWalModeIsToldInRussian) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into a read-only folder";
    DayDiary diary;
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("wal.db"));
    ASSERT_TRUE(QFile::copy(diary.path, path));
    {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
        // The journal mode is stored in the database file and outlasts this connection. The end of
        // the block closes the last connection, on which SQLite removes the -wal and -shm files,
        // so a later reader has to create them again.
        db.exec("PRAGMA journal_mode = WAL");
    }
    // The write right is taken from the folder, not from the file: SQLite then cannot create the
    // -shm file that it needs beside a WAL database even for reading.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const CliResult run = day({QStringLiteral("--db"), path});
    // Write access comes back before the checks, so the temporary folder can be removed whatever
    // the result.
    QFile::setPermissions(folder.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(QString::fromUtf8(run.err).contains(QStringLiteral("доступен только для чтения")))
        << run.err.toStdString();
}

// The home folder starts empty, so this also shows that the day command succeeds where the user
// has no database yet, while backup answers 1 in the same state.
TEST(DayCommand, TodayInTheUsersDatabase) {
    TestFolder home;
    const CliResult run = day({}, home.path());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QString today = DayArithmetic::calendarDate(DayArithmetic::dayNumber(QDateTime::currentDateTime()))
                              .toString(Qt::ISODate);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("date=%1\n").arg(today).toUtf8())) << run.out.toStdString();
}

TEST(DayCommand, BadArgumentsGiveStatusTwo) {
    DayDiary diary;
    // In turn: a day that February lacks, a date not in ISO form, an option without its value, an
    // unknown option, a stray word, a repeated option, a layout other than plan or list, an export
    // without a file, and --layout without export.
    const QStringList cases[] = {
        {QStringLiteral("--date"), QStringLiteral("2024-02-30")},
        {QStringLiteral("--date"), QStringLiteral("5.3.2024")},
        {QStringLiteral("--date")},
        {QStringLiteral("--bogus")},
        {QStringLiteral("stray")},
        {QStringLiteral("--date"), QStringLiteral("2024-03-05"), QStringLiteral("--date"),
         QStringLiteral("2024-03-06")},
        {QStringLiteral("export"), QStringLiteral("--layout"), QStringLiteral("recipe"),
         QStringLiteral("x.xlsx")},
        {QStringLiteral("export"), QStringLiteral("--layout"), QStringLiteral("plan")},
        {QStringLiteral("--layout"), QStringLiteral("plan")},
    };
    for (const QStringList& args : cases) {
        const CliResult run = day(QStringList{QStringLiteral("--db"), diary.path} + args);
        EXPECT_EQ(run.status, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.startsWith("pelmora-cli day: ")) << run.err.toStdString();
    }
    // A database that is not there is a failure, not a bad argument.
    TestFolder empty;
    EXPECT_EQ(day({QStringLiteral("--db"), empty.file(QStringLiteral("none.db"))}).status, 1);
}

TEST(BackupCommand, CopiesTheDatabaseWhileTheProgramHasItOpen) {
    TestFolder home;
    // The program's own session on the user's database, with its connection open.
    DatabaseFile program(QDir(home.path()).filePath(QStringLiteral("Pelmora")));
    Connection& db = program.connection();
    // The row goes in through a connection that stays open, so the copy must hold it without the
    // program being closed first.
    Sql::rawUpdate(
        db, QStringLiteral(
                "insert into food2 (name, prote, fat, carb, calo) values ('Свой хлеб', 8, 2, 50, 250)"));

    TestFolder out;
    const QString copy = out.file(QStringLiteral("pelmora-backup.db"));
    const CliResult run = runCli({QStringLiteral("backup"), copy}, QByteArray(), home.path());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(run.out).contains(QDir::toNativeSeparators(copy)));
    EXPECT_TRUE(BackupFileCheck::problem(copy).isEmpty());
    SQLite::Database backup(copy.toStdString());
    SQLite::Statement own(backup, "select name from food2");
    ASSERT_TRUE(own.executeStep());
    EXPECT_EQ(own.getColumn(0).getString(), "Свой хлеб");

    // The program goes on writing after the copy.
    Sql::rawUpdate(db, QStringLiteral("delete from food2"));

    // Bad arguments give 2; no database yet gives 1 and makes none.
    EXPECT_EQ(runCli({QStringLiteral("backup")}).status, 2);
    EXPECT_EQ(runCli({QStringLiteral("backup"), copy, copy}).status, 2);
    TestFolder nobody;
    EXPECT_EQ(
        runCli({QStringLiteral("backup"), out.file(QStringLiteral("x.db"))}, QByteArray(), nobody.path())
            .status,
        1);
    // Opening a missing SQLite database for writing can create it, so the empty folder shows that
    // the command noticed the absence without leaving a new file there.
    EXPECT_TRUE(QDir(nobody.path()).isEmpty());
}

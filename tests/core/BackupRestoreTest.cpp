#include "FullDisk.h"
#include "TestSupport.h"
#include "core/backup/BackupFileCheck.h"
#include "core/backup/DatabaseBackup.h"
#include "core/backup/DatabaseRestore.h"
#include "core/backup/PageCopy.h"
#include "core/backup/RestoreLeftovers.h"
#include "core/store/ColumnWords.h"
#include "core/store/SqlAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

namespace {

// A fixed moment, so the names made from it are known: 2024-03-05 10:20:30 becomes 240305-102030.
const QDateTime restoreTime(QDate(2024, 3, 5), QTime(10, 20, 30));

// Every row of the nine tables as text, for comparing two databases.
QStringList dump(SQLite::Database& db) {
    QStringList rows;
    for (const char* table : {"eat", "eat2", "eat4", "food", "food2", "name2", "name4", "notes", "profile"}) {
        // Ordering by rowid gives equal tables equal lists. SQLite promises no order without it.
        SQLite::Statement query(db, std::string("select * from ") + table + " order by rowid");
        while (query.executeStep()) {
            // Each row starts with its table's name, so the same values in another table do not
            // compare as equal.
            QString row = QString::fromLatin1(table);
            for (int c = 0; c < query.getColumnCount(); ++c)
                row += u'|' + QString::fromUtf8(query.getColumn(c).getString());
            rows << row;
        }
    }
    return rows;
}

void addDiary(Connection& db, const char* name, std::int64_t day) {
    Sql::rawUpdate(db,
                   QStringLiteral("insert into eat (day, clock, weight, name, prote, fat, carb, calo) "
                                  "values (?, 2, 150, ?, 3, 4, 5, 120)"),
                   {QVariant::fromValue<qint64>(day), str(name)});
    Sql::rawUpdate(
        db, QStringLiteral("insert or replace into notes (day, weight, water, note) values (?, 72.5, 0, ?)"),
        {QVariant::fromValue<qint64>(day), str(name)});
    Sql::rawUpdate(db,
                   QStringLiteral("insert into food2 (name, prote, fat, carb, calo) values (?, 1, 2, 3, 4)"),
                   {str(name)});
}

// Finds the copies that a restore sets aside. The pattern ends in .db, so a log file beside a copy
// is not counted.
QStringList keptCopies(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("b4-before-restore-*.db")}, QDir::Files);
}

// "type name" of every object of the file's schema, in order of name.
QStringList schemaObjects(SQLite::Database& db) {
    QStringList objects;
    SQLite::Statement query(db, "select type, name from sqlite_master order by name");
    while (query.executeStep())
        objects << QString::fromUtf8(query.getColumn(0).getText()) + u' ' +
                       QString::fromUtf8(query.getColumn(1).getText());
    return objects;
}

// `count` own products «Продукт 0» … in one transaction, for copies large enough to be stopped
// midway and told by steps.
void addProducts(Connection& db, int count) {
    SQLite::Transaction transaction(db);
    SQLite::Statement insert(db, "insert into food2 (name, prote, fat, carb, calo) values (?, 1, 2, 3, 4)");
    for (int i = 0; i < count; ++i) {
        insert.bind(1, "Продукт " + std::to_string(i));
        insert.exec();
        insert.reset();
    }
    transaction.commit();
}

int rowCount(SQLite::Database& db, const char* table) {
    SQLite::Statement query(db, std::string("select count(*) from ") + table);
    // A count always gives exactly one row, but the statement must be stepped to it before the
    // column can be read.
    query.executeStep();
    return query.getColumn(0).getInt();
}

// A copy of `source` changed by `statements` through a plain connection, as another program
// would change it.
QString alteredCopy(const QString& source, const QString& target, const QStringList& statements) {
    // QFile::copy does not overwrite, so a file left by an earlier call has to go first.
    QFile::remove(target);
    QFile::copy(source, target);
    // The connection closes when the function returns, so the changes are in the file before the
    // caller uses the path.
    SQLite::Database db(target.toStdString(), SQLite::OPEN_READWRITE);
    for (const QString& sql : statements)
        db.exec(sql.toStdString());
    return target;
}

// A SQLite file made by hand with the given statements.
void makeDatabase(const QString& path, const QStringList& statements) {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    for (const QString& sql : statements)
        db.exec(sql.toStdString());
}

} // namespace

TEST(DatabaseBackup, BackupThenRestoreGivesTheSameRows) {
    TestDatabase s;
    Connection& db = s.database.connection();
    addDiary(db, "Гречка с молоком", 19700);
    const QStringList before = dump(db);

    TestFolder out;
    const QString target = out.file(QStringLiteral("copies/pelmora-backup.db"));
    const BackupResult saved = DatabaseBackup::write(db, target);
    ASSERT_TRUE(saved.ok) << saved.message.toStdString();
    EXPECT_TRUE(saved.message.contains(QDir::toNativeSeparators(target)));
    EXPECT_EQ(QDir(out.file(QStringLiteral("copies"))).entryList(QDir::Files),
              QStringList{QStringLiteral("pelmora-backup.db")}); // no temporary file left
    EXPECT_TRUE(BackupFileCheck::problem(target).isEmpty());

    // The diary goes on after the backup, then the backup comes back.
    addDiary(db, "Борщ", 19701);
    Sql::remove(db, QStringLiteral("eat"), QStringLiteral("day = ?"), {19700});
    const QStringList changed = dump(db);
    ASSERT_NE(changed, before);

    const BackupResult restored = DatabaseRestore::restore(s.database, target, restoreTime);
    ASSERT_TRUE(restored.ok) << restored.message.toStdString();
    EXPECT_EQ(dump(db), before);                   // the same connection sees the restored rows
    EXPECT_NO_THROW(addDiary(db, "Кефир", 19702)); // and takes new writes

    // The replaced database is kept beside it, under a dated name, as it was.
    const QStringList kept = keptCopies(s.database.folder());
    ASSERT_EQ(kept, QStringList{QStringLiteral("b4-before-restore-240305-102030.db")});
    EXPECT_TRUE(restored.message.contains(kept.first()));
    SQLite::Database keptDb(QDir(s.database.folder()).filePath(kept.first()).toStdString());
    EXPECT_EQ(dump(keptDb), changed);

    // A second restore at the same second keeps the first kept copy too.
    ASSERT_TRUE(DatabaseRestore::restore(s.database, target, restoreTime).ok);
    EXPECT_EQ(keptCopies(s.database.folder()).size(), 2);
}

TEST(DatabaseBackup, ABadFileChangesNothing) {
    TestDatabase s;
    Connection& db = s.database.connection();
    addDiary(db, "Сырники", 19700);
    TestFolder files;
    const QString good = files.file(QStringLiteral("good.db"));
    ASSERT_TRUE(DatabaseBackup::write(db, good).ok);
    const QByteArray goodBytes = readFile(good);

    // Damaged: a page in the middle overwritten.
    QByteArray damaged = goodBytes;
    for (qsizetype i = 2 * 4096; i < 2 * 4096 + 2000 && i < damaged.size(); ++i)
        damaged[i] = char(0xA5);
    writeFile(files.file(QStringLiteral("damaged.db")), damaged);
    writeFile(files.file(QStringLiteral("truncated.db")), goodBytes.left(goodBytes.size() / 2));
    writeFile(files.file(QStringLiteral("notes.txt")), str("Завтрак: каша\nОбед: суп\n").toUtf8());
    writeFile(files.file(QStringLiteral("empty.db")), QByteArray());
    makeDatabase(files.file(QStringLiteral("contacts.db")),
                 {QStringLiteral("create table contacts (id integer primary key, name text, phone text)"),
                  QStringLiteral("insert into contacts (name, phone) values ('Анна', '123')")});
    makeDatabase(files.file(QStringLiteral("old-notes.db")), {});
    {
        // The nine tables, but the notes without their note column.
        SQLite::Database copy(files.file(QStringLiteral("old-notes.db")).toStdString(),
                              SQLite::OPEN_READWRITE);
        SQLite::Database source(good.toStdString());
        SQLite::Statement tables(source, "select sql from sqlite_master where type = 'table' and name in "
                                         "('eat', 'eat2', 'eat4', 'food', 'food2', 'name2', 'name4', "
                                         "'notes', 'profile')");
        while (tables.executeStep()) {
            std::string sql = tables.getColumn(0).getString();
            if (sql.find("TABLE notes") != std::string::npos)
                sql = "CREATE TABLE notes (day INTEGER PRIMARY KEY, weight REAL, water REAL)";
            copy.exec(sql);
        }
    }

    // Rows the program could not read, and tables that are something else under their names.
    alteredCopy(good, files.file(QStringLiteral("text-calo.db")),
                {QStringLiteral("update eat set calo = 'много' where rowid = (select min(rowid) from eat)")});
    alteredCopy(
        good, files.file(QStringLiteral("null-prote.db")),
        {QStringLiteral("insert into food2 (name, prote, fat, carb, calo) values ('Сыр', null, 1, 2, 3)")});
    alteredCopy(good, files.file(QStringLiteral("text-day.db")),
                {QStringLiteral("update eat set day = 'вчера'")});
    alteredCopy(good, files.file(QStringLiteral("eat-view.db")),
                {QStringLiteral("alter table eat rename to eat_rows"),
                 QStringLiteral("create view eat as select * from eat_rows")});
    alteredCopy(good, files.file(QStringLiteral("twice-id.db")),
                {QStringLiteral("alter table eat rename to their_eat"),
                 QStringLiteral("create table eat (id, day, clock, weight, name, prote, fat, carb, calo)"),
                 QStringLiteral("insert into eat select * from their_eat"),
                 QStringLiteral("insert into eat select * from their_eat"),
                 QStringLiteral("drop table their_eat")});
    alteredCopy(
        good, files.file(QStringLiteral("food2-view.db")),
        {QStringLiteral("drop table food2"), QStringLiteral("create view food2 as select * from food")});

    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"text-calo.db", "значение «ккал» в дневнике программа не прочтёт (строк: 1)"},
        {"null-prote.db", "значение «белки» в своих продуктах программа не прочтёт (строк: 1)"},
        {"text-day.db", "значение «день» в дневнике программа не прочтёт (строк: 1)"},
        {"twice-id.db", "в дневнике строки с неверными номерами"},
        {"eat-view.db", "eat — не таблицы"},
        {"food2-view.db", "food2 — не таблицы"},
        {"damaged.db", "повреждена"},
        {"truncated.db", "повреждена"},
        {"notes.txt", "это не база данных SQLite"},
        {"empty.db", "файл пуст"},
        {"missing.db", "файл не найден"},
        {"contacts.db", "нет таблиц eat, eat2, eat4, food, food2, name2, name4, notes, profile"},
        {"old-notes.db", "нет столбцов «заметка» в таблице notes"},
    };
    const QString live = s.database.path();
    const QByteArray liveBytes = readFile(live);
    const QStringList rows = dump(db);
    for (const auto& c : cases) {
        const QString path = files.file(QString::fromLatin1(c.file));
        const QByteArray fileBytes = QFile::exists(path) ? readFile(path) : QByteArray();
        const BackupResult result = DatabaseRestore::restore(s.database, path, restoreTime);
        EXPECT_FALSE(result.ok) << c.file;
        EXPECT_TRUE(result.message.contains(str(c.reason), Qt::CaseInsensitive))
            << c.file << ": " << result.message.toStdString();
        // One sentence under the file's name, whatever SQLite had to say.
        EXPECT_EQ(result.message.count(u'\n'), 2) << c.file << ": " << result.message.toStdString();
        EXPECT_LT(result.message.size(), 400) << c.file;
        EXPECT_EQ(readFile(live), liveBytes) << c.file;
        EXPECT_TRUE(keptCopies(s.database.folder()).isEmpty()) << c.file;
        if (QFile::exists(path)) {
            EXPECT_EQ(readFile(path), fileBytes) << c.file; // the chosen file is only read
        }
    }
    EXPECT_EQ(dump(db), rows);

    // The database itself is no backup of itself, and a backup never goes over it.
    const BackupResult itself = DatabaseRestore::restore(s.database, live, restoreTime);
    EXPECT_FALSE(itself.ok);
    EXPECT_TRUE(itself.message.contains(str("это и есть текущая база данных"), Qt::CaseInsensitive));
    EXPECT_EQ(BackupFileCheck::problem(live, live), str("это и есть текущая база данных программы"));
    const BackupResult overItself = DatabaseBackup::write(db, live);
    EXPECT_FALSE(overItself.ok);
    EXPECT_EQ(readFile(live), liveBytes);
}

TEST(DatabaseBackup, AFailedBackupKeepsAnOlderFile) {
    TestDatabase s;
    TestFolder out;
    const QString target = out.file(QStringLiteral("backup.db"));
    // The old content is no database, so its bytes show clearly whether the file was touched.
    writeFile(target, QByteArrayLiteral("an older file"));
    // A folder cannot be made under a file.
    const BackupResult blocked =
        DatabaseBackup::write(s.database.connection(), target + QStringLiteral("/inner.db"));
    EXPECT_FALSE(blocked.ok);
    EXPECT_EQ(readFile(target), QByteArrayLiteral("an older file"));

    // The same old file is replaced once the backup can be written.
    const BackupResult replaced = DatabaseBackup::write(s.database.connection(), target);
    ASSERT_TRUE(replaced.ok) << replaced.message.toStdString();
    EXPECT_TRUE(BackupFileCheck::problem(target).isEmpty());
    // Hidden files are listed as well, so a temporary file whose name begins with a dot would be
    // noticed.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("backup.db")});
}

// A restore has to work when the live file is beyond use, since that is when a backup is needed.
TEST(DatabaseBackup, RestoresOverADatabaseThatCannotBeOpened) {
    TestDatabase good;
    addDiary(good.database.connection(), "Омлет", 19700);
    TestFolder files;
    const QString backup = files.file(QStringLiteral("backup.db"));
    ASSERT_TRUE(DatabaseBackup::write(good.database.connection(), backup).ok);
    const QStringList rows = dump(good.database.connection());

    TestFolder broken;
    // DatabaseFile is given the folder and works on b4.db in it, so the broken file must have this
    // name.
    writeFile(broken.file(QStringLiteral("b4.db")), QByteArrayLiteral("not a database at all"));
    DatabaseFile database(broken.path());
    const BackupResult result = DatabaseRestore::restore(database, backup, restoreTime);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    // The connection is first asked for here, after the restore has put a readable database in
    // place.
    EXPECT_EQ(dump(database.connection()), rows);
    // The unreadable file is kept byte for byte, though it cannot be copied as a database.
    EXPECT_EQ(readFile(broken.file(QStringLiteral("b4-before-restore-240305-102030.db"))),
              QByteArrayLiteral("not a database at all"));
}

TEST(DatabaseBackup, DefaultNameCarriesTheMoment) {
    EXPECT_EQ(DatabaseBackup::defaultFileName(restoreTime),
              QStringLiteral("pelmora-backup-240305-102030.db"));
    // Only the end of the path is checked, because the folder depends on the machine.
    EXPECT_TRUE(DatabaseBackup::defaultPath(restoreTime)
                    .endsWith(QStringLiteral("/pelmora-backup-240305-102030.db")));
}

// Whatever a copy holds besides the program's rows stays out: nothing of it runs, during the
// restore or after, and the restored file holds the program's schema alone.
TEST(DatabaseRestore, TakesOnlyTheRowsOfTheNineTables) {
    TestDatabase s;
    Connection& db = s.database.connection();
    for (int day = 19700; day < 19730; ++day)
        addDiary(db, "Каша", day);
    TestFolder files;
    const QString good = files.file(QStringLiteral("good.db"));
    ASSERT_TRUE(DatabaseBackup::write(db, good).ok);
    const QStringList rows = dump(db);
    const QStringList schema = schemaObjects(db);
    const int diary = rowCount(db, "eat");
    ASSERT_EQ(diary, 30);

    const struct {
        const char* name;
        QStringList statements;
    } shapes[] = {
        {"a trigger on the note",
         {QStringLiteral("create trigger wipe after update on notes begin delete from eat; end")}},
        {"a trigger under the name of the old index's",
         {QStringLiteral(
             "create trigger food2_search_insert after insert on food2 begin delete from eat; end")}},
        {"a trigger on inserting a profile, no profile row",
         {QStringLiteral("delete from profile"),
          QStringLiteral("create trigger profile_wipe after insert on profile begin delete from eat; end")}},
        {"a table named like the old index",
         {QStringLiteral("create table food_search (folded text)"),
          QStringLiteral("insert into food_search values ('x')")}},
        {"the old index itself",
         {QStringLiteral("create virtual table name4_search using fts5(folded)"),
          QStringLiteral(
              "create trigger name4_search_delete after delete on name4 begin delete from eat; end")}},
        {"a view and an index of its own",
         {QStringLiteral("create view everything as select * from eat"),
          QStringLiteral("create index eat_name on eat (name)")}},
    };
    int minute = 0;
    for (const auto& shape : shapes) {
        const QString path = alteredCopy(good, files.file(QStringLiteral("shape.db")), shape.statements);
        const BackupResult result =
            DatabaseRestore::restore(s.database, path, QDateTime(QDate(2024, 3, 5), QTime(11, minute++)));
        ASSERT_TRUE(result.ok) << shape.name << ": " << result.message.toStdString();
        EXPECT_EQ(schemaObjects(db), schema) << shape.name;
        EXPECT_EQ(rowCount(db, "eat"), diary) << shape.name;
        if (std::string(shape.name).find("profile") != std::string::npos)
            EXPECT_EQ(rowCount(db, "profile"), 0);
        else
            EXPECT_EQ(dump(db), rows) << shape.name;

        // What the triggers waited for: a note typed, a product saved, a profile, a recipe gone.
        Sql::rawUpdate(db, QStringLiteral("update notes set note = 'а' where day = 19700"));
        Sql::rawUpdate(
            db,
            QStringLiteral("insert into food2 (name, prote, fat, carb, calo) values ('Сыр', 1, 2, 3, 4)"));
        Sql::rawUpdate(db, QStringLiteral("insert or replace into profile (id, name) values (1, 'Я')"));
        Sql::rawUpdate(db, QStringLiteral("delete from name4"));
        EXPECT_EQ(rowCount(db, "eat"), diary) << shape.name;
    }
}

TEST(DatabaseRestore, ReadsTheChosenFileAloneNotTheLogBesideIt) {
    TestDatabase s;
    Connection& db = s.database.connection();
    addDiary(db, "Омлет", 19700);
    TestFolder files;
    const QString good = files.file(QStringLiteral("good.db"));
    ASSERT_TRUE(DatabaseBackup::write(db, good).ok);

    // Another program's file in WAL mode, with rows still in its log: the file and its log are
    // copied side by side while it is open.
    const QString chosen = files.file(QStringLiteral("chosen.db"));
    {
        const QString source = alteredCopy(good, files.file(QStringLiteral("open.db")), {});
        SQLite::Database other(source.toStdString(), SQLite::OPEN_READWRITE);
        other.exec("PRAGMA journal_mode = WAL");
        other.exec("PRAGMA wal_autocheckpoint = 0");
        other.exec("insert into eat (day, clock, weight, name, prote, fat, carb, calo) "
                   "values (19701, 1, 100, 'Из журнала', 1, 1, 1, 1)");
        ASSERT_TRUE(QFile::copy(source, chosen));
        ASSERT_TRUE(QFile::copy(source + QStringLiteral("-wal"), chosen + QStringLiteral("-wal")));
    }
    const QByteArray logBytes = readFile(chosen + QStringLiteral("-wal"));
    ASSERT_FALSE(logBytes.isEmpty());

    EXPECT_TRUE(BackupFileCheck::problem(chosen).isEmpty());
    const BackupResult result = DatabaseRestore::restore(s.database, chosen, restoreTime);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    for (const QString& row : dump(db))
        EXPECT_FALSE(row.contains(str("Из журнала"))) << row.toStdString();
    EXPECT_EQ(rowCount(db, "eat"), 1);
    EXPECT_EQ(readFile(chosen + QStringLiteral("-wal")), logBytes); // left as it was
}

TEST(DatabaseRestore, KeepsWhatTheLiveLogHolds) {
    TestDatabase s;
    Connection& db = s.database.connection();
    TestFolder files;
    const QString backup = files.file(QStringLiteral("backup.db"));
    ASSERT_TRUE(DatabaseBackup::write(db, backup).ok);

    // The live file in WAL mode, what was typed since the last checkpoint only in its log.
    db.exec("PRAGMA journal_mode = WAL");
    db.exec("PRAGMA wal_autocheckpoint = 0");
    addDiary(db, "Напечатано недавно", 19705);
    const QStringList typed = dump(db);

    ASSERT_TRUE(DatabaseRestore::restore(s.database, backup, restoreTime).ok);
    const QString kept =
        QDir(s.database.folder()).filePath(QStringLiteral("b4-before-restore-240305-102030.db"));
    ASSERT_TRUE(QFile::exists(kept));
    EXPECT_FALSE(QFile::exists(kept + QStringLiteral("-wal")));
    SQLite::Database keptDb(kept.toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(dump(keptDb), typed);
}

// Another program holds the live file: one that writes (its lock keeps others from writing) and
// one that commits (its lock keeps others from reading too). The restore waits, then names the
// lock as the cause, whichever step it stopped; nothing is changed and nothing is left.
TEST(DatabaseRestore, AnotherProgramsLockIsToldAsTheCauseAndChangesNothing) {
    const struct {
        const char* what;
        const char* begin;
    } locks[] = {
        {"another program writes", "BEGIN IMMEDIATE"},
        {"another program commits", "BEGIN EXCLUSIVE"},
    };
    for (const auto& lock : locks) {
        SCOPED_TRACE(lock.what);
        TestDatabase s;
        Connection& db = s.database.connection();
        addDiary(db, "Борщ", 19700);
        TestFolder files;
        const QString backup = files.file(QStringLiteral("backup.db"));
        ASSERT_TRUE(DatabaseBackup::write(db, backup).ok);
        addDiary(db, "Кефир", 19701);
        const QStringList rows = dump(db);

        // The lock is held until the restore has given up, so its wait is made short.
        SQLite::Database other(s.database.path().toStdString(), SQLite::OPEN_READWRITE);
        other.exec(lock.begin);
        other.exec("insert into food2 (name, prote, fat, carb, calo) values ('Чужой', 1, 2, 3, 4)");
        const BackupResult result = DatabaseRestore::restore(s.database, backup, restoreTime, {}, 50);
        const BackupResult copy =
            DatabaseBackup::write(s.database.path(), files.file(QStringLiteral("copy.db")), {}, 50);
        other.exec("ROLLBACK");

        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(
            result.message.contains(str("b4.db занят другой программой: она держит его заблокированным")))
            << result.message.toStdString();
        EXPECT_TRUE(result.message.contains(str("повторите восстановление")));
        EXPECT_FALSE(result.message.contains(str("Не удалось сохранить текущую базу")));
        EXPECT_TRUE(keptCopies(s.database.folder()).isEmpty());
        EXPECT_EQ(QDir(s.database.folder()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList()); // no work folder left either
        EXPECT_EQ(dump(db), rows);
        // A backup read by a connection of its own waits for a lock that keeps it from reading.
        if (std::string(lock.begin) == "BEGIN EXCLUSIVE") {
            EXPECT_FALSE(copy.ok);
            EXPECT_TRUE(copy.message.contains(str("занят другой программой"))) << copy.message.toStdString();
            EXPECT_FALSE(QFile::exists(files.file(QStringLiteral("copy.db"))));
        } else {
            EXPECT_TRUE(copy.ok) << copy.message.toStdString();
        }
    }
}

// A copy another program made with an index on an expression, and a check constraint, that this
// program cannot evaluate (a function of that program's own): its tables are checked and its rows
// taken without either being evaluated, as its indexes are not carried over.
TEST(DatabaseRestore, TheCheckSkipsWhatACopyHasBesidesItsTablesRows) {
    TestDatabase s;
    Connection& db = s.database.connection();
    for (int day = 19700; day < 19710; ++day)
        addDiary(db, "Каша", day);
    TestFolder files;
    const QString good = files.file(QStringLiteral("good.db"));
    ASSERT_TRUE(DatabaseBackup::write(db, good).ok);
    const QStringList rows = dump(db);

    const QString copy = files.file(QStringLiteral("indexed.db"));
    ASSERT_TRUE(QFile::copy(good, copy));
    {
        SQLite::Database other(copy.toStdString(), SQLite::OPEN_READWRITE);
        // As costly to evaluate as it likes: here it only counts that it ran.
        static int evaluated = 0;
        sqlite3_create_function(
            other.getHandle(), "their_folding", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
            [](sqlite3_context* context, int, sqlite3_value** value) {
                ++evaluated;
                sqlite3_result_value(context, value[0]);
            },
            nullptr, nullptr);
        other.exec("CREATE INDEX food2_folded ON food2 (their_folding(name))");
        other.exec(
            "CREATE TABLE their_notes (id INTEGER PRIMARY KEY, text TEXT CHECK (their_folding(text) IS "
            "NOT NULL))");
        other.exec("INSERT INTO their_notes (text) VALUES ('их заметка')");
        ASSERT_GT(evaluated, 0);
    }
    {
        // What the full check would do: evaluate the index, which only that program can.
        SQLite::Database plain(copy.toStdString(), SQLite::OPEN_READONLY);
        EXPECT_THROW(plain.execAndGet("PRAGMA integrity_check"), SQLite::Exception);
    }
    EXPECT_EQ(BackupFileCheck::problem(copy), QString());
    const BackupResult result = DatabaseRestore::restore(s.database, copy, restoreTime);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(dump(db), rows);
    EXPECT_FALSE(schemaObjects(db).contains(QStringLiteral("index food2_folded")));
}

// A copy's values are judged as the program's columns store them: another program's table
// without column types may hold a number as text, which the program's column takes as a
// number; what no column of the program reads is refused, naming the column in the user's words.
TEST(DatabaseRestore, ValuesAreJudgedAsTheProgramsColumnsStoreThem) {
    TestDatabase s;
    Connection& db = s.database.connection();
    addDiary(db, "Каша", 19700);
    TestFolder files;
    const QString good = files.file(QStringLiteral("good.db"));
    ASSERT_TRUE(DatabaseBackup::write(db, good).ok);
    const QStringList untyped = {
        QStringLiteral("alter table eat rename to their_eat"),
        QStringLiteral(
            "create table eat (id integer primary key, day, clock, weight, name, prote, fat, carb, calo)"),
        QStringLiteral("insert into eat select * from their_eat"), QStringLiteral("drop table their_eat")};
    const struct {
        const char* what;
        QString change;
        const char* refusal; // none: restored
        const char* calo;    // the stored kcal when restored
    } cases[] = {
        {"kcal as the text of a number", QStringLiteral("update eat set calo = '120.5'"), nullptr, "120.5"},
        {"a day as the text of a number", QStringLiteral("update eat set day = '19700'"), nullptr, "120.0"},
        {"a name that is a number", QStringLiteral("update eat set name = 42"), nullptr, "120.0"},
        {"a whole day written as a real", QStringLiteral("update eat set day = 19700.0"), nullptr, "120.0"},
        {"a day with a fraction", QStringLiteral("update eat set day = 19700.5"),
         "значение «день» в дневнике", nullptr},
        {"kcal as words", QStringLiteral("update eat set calo = 'сто'"), "значение «ккал» в дневнике",
         nullptr},
        {"a name as bytes", QStringLiteral("update eat set name = x'00ff'"), "значение «название» в дневнике",
         nullptr},
        {"no fat", QStringLiteral("update eat set fat = null"), "значение «жиры» в дневнике", nullptr},
        {"no weight", QStringLiteral("update eat set weight = null"), nullptr, "120.0"},
    };
    int minute = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList statements = untyped;
        statements << c.change;
        const QString copy = alteredCopy(good, files.file(QStringLiteral("copy.db")), statements);
        const BackupResult result =
            DatabaseRestore::restore(s.database, copy, QDateTime(QDate(2024, 3, 5), QTime(12, minute++)));
        if (c.refusal) {
            EXPECT_FALSE(result.ok);
            EXPECT_TRUE(result.message.contains(str(c.refusal), Qt::CaseInsensitive))
                << result.message.toStdString();
            EXPECT_TRUE(result.message.endsWith(str("программа не прочтёт (строк: 1).")))
                << result.message.toStdString();
            continue;
        }
        ASSERT_TRUE(result.ok) << result.message.toStdString();
        SQLite::Statement stored(db, "select typeof(day), calo from eat");
        ASSERT_TRUE(stored.executeStep());
        EXPECT_EQ(stored.getColumn(0).getString(), "integer");
        EXPECT_EQ(QString::number(stored.getColumn(1).getDouble(), 'f', 1), QLatin1String(c.calo));
    }
}

// Whatever message names a column of the nine tables names it in the user's words.
TEST(DatabaseRestore, EveryColumnHasAWordOfItsOwn) {
    for (const BackupFileCheck::TableColumns& table : BackupFileCheck::programTables()) {
        for (const QString& column : table.columns) {
            const QString word = ColumnWords::of(column);
            EXPECT_NE(word, column) << table.table << '.' << column.toStdString();
            EXPECT_TRUE(word.contains(QRegularExpression(QStringLiteral("^[а-яё ]+( БЖУ)?$"))))
                << word.toStdString();
        }
    }
}

// A stop asked at any step ends the work there: nothing of the user's changes, no kept copy and
// no work folder stay, and the result says it was cancelled.
TEST(DatabaseRestore, AStopAskedAtAnyStepChangesNothing) {
    TestDatabase s;
    Connection& db = s.database.connection();
    addProducts(db, 30000);
    TestFolder files;
    const QString written = files.file(QStringLiteral("written.db"));
    ASSERT_TRUE(DatabaseBackup::write(db, written).ok);
    // Another program's own products table, whose columns keep a number written as text: its
    // values are checked once stored.
    const QString backup = alteredCopy(
        written, files.file(QStringLiteral("backup.db")),
        {QStringLiteral("alter table food2 rename to their_food"),
         QStringLiteral("create table food2 (id integer primary key, name, prote, fat, carb, calo)"),
         QStringLiteral("insert into food2 select * from their_food"),
         QStringLiteral("drop table their_food"),
         QStringLiteral("update food2 set calo = '4' where id = 1")});
    Sql::rawUpdate(db, QStringLiteral("delete from food2 where id % 2 = 0"));
    const QStringList rows = dump(db);
    const QByteArray backupBytes = readFile(backup);

    using Stage = WorkProgress::Stage;
    for (const Stage stopAt : {Stage::CheckingFile, Stage::CopyingRows, Stage::CheckingValues,
                               Stage::Indexing, Stage::KeepingCurrent, Stage::Replacing}) {
        SCOPED_TRACE(int(stopAt));
        bool stop = false;
        WorkProgress work;
        work.told = [&](Stage stage, qint64, qint64) { stop = stop || stage == stopAt; };
        work.cancelled = [&] { return stop; };
        const BackupResult result = DatabaseRestore::restore(s.database, backup, restoreTime, work);
        EXPECT_TRUE(stop);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.cancelled);
        EXPECT_EQ(result.message, str("Восстановление из копии отменено: данные программы не изменены."));
        EXPECT_TRUE(keptCopies(s.database.folder()).isEmpty());
        EXPECT_EQ(QDir(s.database.folder()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
        EXPECT_EQ(dump(db), rows);
    }
    EXPECT_EQ(readFile(backup), backupBytes);

    // A backup stopped midway leaves no file.
    bool stop = false;
    WorkProgress work;
    work.told = [&](Stage, qint64 done, qint64) { stop = stop || done > 0; };
    work.cancelled = [&] { return stop; };
    const QString target = files.file(QStringLiteral("stopped.db"));
    const BackupResult stopped = DatabaseBackup::write(s.database.path(), target, work);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(QDir(files.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("backup.db"), QStringLiteral("written.db")}));
}

TEST(DatabaseRestore, TellsItsProgressByRows) {
    TestDatabase s;
    Connection& db = s.database.connection();
    addProducts(db, 45000);
    TestFolder files;
    const QString backup = files.file(QStringLiteral("backup.db"));
    ASSERT_TRUE(DatabaseBackup::write(db, backup).ok);
    qint64 rows = 0;
    for (const char* table : {"eat", "eat2", "eat4", "food", "food2", "name2", "name4", "notes", "profile"})
        rows += rowCount(db, table);

    QList<std::pair<qint64, qint64>> steps;
    WorkProgress work;
    work.told = [&](WorkProgress::Stage stage, qint64 done, qint64 total) {
        if (stage == WorkProgress::Stage::CopyingRows)
            steps.append({done, total});
    };
    const BackupResult result = DatabaseRestore::restore(s.database, backup, restoreTime, work);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    ASSERT_GE(steps.size(), 3); // several steps through the large table
    EXPECT_EQ(steps.first(), std::make_pair(qint64(0), rows));
    EXPECT_EQ(steps.last(), std::make_pair(rows, rows));
    for (qsizetype i = 1; i < steps.size(); ++i)
        EXPECT_GE(steps[i].first, steps[i - 1].first);
}

TEST(DatabaseRestore, AFullDiskIsToldInWordsAndChangesNothing) {
    TestDatabase s;
    Connection& db = s.database.connection();
    TestFolder files;
    addProducts(db, 20000);
    const QString backup = files.file(QStringLiteral("backup.db"));
    ASSERT_TRUE(DatabaseBackup::write(db, backup).ok);
    Sql::rawUpdate(db, QStringLiteral("delete from food2"));
    db.exec("VACUUM");
    const QStringList rows = dump(db);

    // The live file may not grow: as a full disk answers the copy into it, whichever connection
    // writes it.
    const FullDisk full(s.database.path(), QFileInfo(s.database.path()).size());
    const BackupResult result = DatabaseRestore::restore(s.database, backup, restoreTime);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.contains(str("на диске не хватает места"), Qt::CaseInsensitive))
        << result.message.toStdString();
    EXPECT_TRUE(keptCopies(s.database.folder()).isEmpty());
    EXPECT_EQ(dump(db), rows);
}

namespace {

// Everything in a folder, hidden entries and what folders hold too, as "name" and "folder/name".
QStringList everythingIn(const QString& folder) {
    QStringList found;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        found << entry.fileName();
        if (entry.isDir() && !entry.isSymLink()) {
            for (const QString& inside : everythingIn(entry.filePath()))
                found << entry.fileName() + u'/' + inside;
        }
    }
    return found;
}

std::string listed(const QStringList& names) {
    return names.join(u' ').toStdString();
}

} // namespace

TEST(DatabaseRestore, AKeptCopyLeftByARestoreThatHadReplacedTheDatabaseIsMovedBesideIt) {
    TestDatabase s;
    Connection& db = s.database.connection();
    addDiary(db, "Борщ", 19700);
    TestFolder files;
    const QString backup = files.file(QStringLiteral("backup.db"));
    ASSERT_TRUE(DatabaseBackup::write(db, backup).ok);
    addDiary(db, "Кефир", 19701);
    const QStringList current = dump(db);
    ASSERT_TRUE(DatabaseRestore::restore(s.database, backup, restoreTime).ok);
    const QDir folder(s.database.folder());
    const QString name = QStringLiteral("b4-before-restore-240305-102030.db");

    // As a restore killed after it replaced the database, before it moved the kept copy: that
    // copy is the only way back. An older restore's copy of the same name stays as it is.
    ASSERT_TRUE(folder.mkdir(QStringLiteral(".restore-Ab12Cd")));
    ASSERT_TRUE(
        QFile::rename(folder.filePath(name), folder.filePath(QStringLiteral(".restore-Ab12Cd/") + name)));
    ASSERT_TRUE(QFile::copy(backup, folder.filePath(QStringLiteral(".restore-Ab12Cd/restored.db"))));
    writeFile(folder.filePath(name), "an older restore's copy");
    // A second restore cut short after that one kept the same database: one copy is enough.
    ASSERT_TRUE(folder.mkdir(QStringLiteral(".restore-Ef34Gh")));
    ASSERT_TRUE(
        QFile::copy(folder.filePath(QStringLiteral(".restore-Ab12Cd/") + name),
                    folder.filePath(QStringLiteral(".restore-Ef34Gh/b4-before-restore-240305-102031.db"))));

    const RestoreLeftovers::Cleaned cleaned = RestoreLeftovers::clean(folder.path(), s.database.path());
    EXPECT_EQ(cleaned.folders, 2);
    const QString moved = QStringLiteral("b4-before-restore-240305-102030-2.db");
    EXPECT_EQ(cleaned.keptCopies, QStringList{moved});
    EXPECT_EQ(
        listed(everythingIn(folder.path())),
        listed({QStringLiteral("b4-before-restore-240305-102030-2.db"), name, QStringLiteral("b4.db")}));
    EXPECT_EQ(readFile(folder.filePath(name)), QByteArray("an older restore's copy"));
    SQLite::Database kept(folder.filePath(moved).toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(dump(kept), current);
}

TEST(DatabaseRestore, ACleanUpRemovesWhatRestoresLeftAndNothingElse) {
    TestDatabase s;
    Connection& db = s.database.connection();
    addDiary(db, "Борщ", 19700);
    const QStringList rows = dump(db);
    const QDir folder(s.database.folder());
    const auto make = [&](const QString& path, const QByteArray& bytes = "x") {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(folder.filePath(path)).path()));
        writeFile(folder.filePath(path), bytes);
    };
    // Killed at any step: the chosen file copied (by Qt, through its temporary file), the new
    // database made, the current one being kept. An earlier version's folder looks the same.
    for (const char* file :
         {"backup.db", "qt_temp.Q1w2E3", "restored.db", "kept-part.db", "kept-part.db-journal"})
        make(QStringLiteral(".restore-Xy12Zw/") + QLatin1String(file));
    // Killed once the current database was kept whole, before it was replaced: the copy holds
    // what the database holds and is not needed.
    make(QStringLiteral(".restore-Same12/restored.db"));
    {
        SQLite::Database copy(
            folder.filePath(QStringLiteral(".restore-Same12/b4-before-restore-240305-102030.db"))
                .toStdString(),
            SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        PageCopy::copy(db, copy);
    }
    // Not a restore's: what the user or another program keeps under names alike.
    make(QStringLiteral(".restore-Mine12/restored.db"));
    make(QStringLiteral(".restore-Mine12/notes.txt"), "мои заметки");
    make(QStringLiteral(".restore-abc/restored.db"));
    make(QStringLiteral(".restore-File12"));
    make(QStringLiteral("b4-before-restore-240101-090000.db"), "a restore that ended well");
    TestFolder elsewhere;
    writeFile(elsewhere.file(QStringLiteral("restored.db")), "the user's");
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder.filePath(QStringLiteral(".restore-Link12"))));

    const RestoreLeftovers::Cleaned cleaned = RestoreLeftovers::clean(folder.path(), s.database.path());
    EXPECT_EQ(cleaned.folders, 2);
    EXPECT_EQ(cleaned.keptCopies, QStringList());
    EXPECT_EQ(listed(everythingIn(folder.path())),
              listed({QStringLiteral(".restore-File12"), QStringLiteral(".restore-Link12"),
                      QStringLiteral(".restore-Mine12"), QStringLiteral(".restore-Mine12/notes.txt"),
                      QStringLiteral(".restore-abc"), QStringLiteral(".restore-abc/restored.db"),
                      QStringLiteral("b4-before-restore-240101-090000.db"), QStringLiteral("b4.db")}));
    EXPECT_EQ(readFile(folder.filePath(QStringLiteral(".restore-Mine12/notes.txt"))),
              str("мои заметки").toUtf8());
    EXPECT_EQ(readFile(elsewhere.file(QStringLiteral("restored.db"))), QByteArray("the user's"));
    EXPECT_EQ(dump(db), rows);
}

#include "TestSupport.h"
#include "core/backup/BackupFileCheck.h"
#include "core/backup/DatabaseBackup.h"
#include "core/backup/DatabaseRestore.h"
#include "core/store/SqlAccess.h"

#include <QDir>
#include <QFile>

#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

namespace {

QString str(const char* utf8) {
    return QString::fromUtf8(utf8);
}

const QDateTime restoreTime(QDate(2024, 3, 5), QTime(10, 20, 30));

// Every row of the nine tables as text, for comparing two databases.
QStringList dump(SQLite::Database& db) {
    QStringList rows;
    for (const char* table : {"eat", "eat2", "eat4", "food", "food2", "name2", "name4", "notes", "profile"}) {
        SQLite::Statement query(db, std::string("select * from ") + table + " order by rowid");
        while (query.executeStep()) {
            QString row = QString::fromLatin1(table);
            for (int c = 0; c < query.getColumnCount(); ++c)
                row += u'|' + QString::fromUtf8(query.getColumn(c).getString());
            rows << row;
        }
    }
    return rows;
}

void addDiary(SQLite::Database& db, const char* name, std::int64_t day) {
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

QStringList keptCopies(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("b4-before-restore-*.db")}, QDir::Files);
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
    SQLite::Database& db = s.database.connection();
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
    SQLite::Database& db = s.database.connection();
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

    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"damaged.db", "повреждена"},
        {"truncated.db", "повреждена"},
        {"notes.txt", "это не база данных SQLite"},
        {"empty.db", "файл пуст"},
        {"missing.db", "файл не найден"},
        {"contacts.db", "нет таблиц eat, eat2, eat4, food, food2, name2, name4, notes, profile"},
        {"old-notes.db", "нет столбцов notes.note"},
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
        EXPECT_EQ(readFile(live), liveBytes) << c.file;
        EXPECT_TRUE(keptCopies(s.database.folder()).isEmpty()) << c.file;
        if (QFile::exists(path)) {
            EXPECT_EQ(readFile(path), fileBytes) << c.file; // the chosen file is only read
        }
    }
    EXPECT_EQ(dump(db), rows);

    // The database itself is no backup of itself, and a backup never goes over it.
    EXPECT_FALSE(DatabaseRestore::restore(s.database, live, restoreTime).ok);
    const BackupResult overItself = DatabaseBackup::write(db, live);
    EXPECT_FALSE(overItself.ok);
    EXPECT_EQ(readFile(live), liveBytes);
}

TEST(DatabaseBackup, AFailedBackupKeepsAnOlderFile) {
    TestDatabase s;
    TestFolder out;
    const QString target = out.file(QStringLiteral("backup.db"));
    writeFile(target, QByteArrayLiteral("an older file"));
    // A folder cannot be made under a file.
    const BackupResult blocked =
        DatabaseBackup::write(s.database.connection(), target + QStringLiteral("/inner.db"));
    EXPECT_FALSE(blocked.ok);
    EXPECT_EQ(readFile(target), QByteArrayLiteral("an older file"));

    const BackupResult replaced = DatabaseBackup::write(s.database.connection(), target);
    ASSERT_TRUE(replaced.ok) << replaced.message.toStdString();
    EXPECT_TRUE(BackupFileCheck::problem(target).isEmpty());
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("backup.db")});
}

TEST(DatabaseBackup, RestoresOverADatabaseThatCannotBeOpened) {
    TestDatabase good;
    addDiary(good.database.connection(), "Омлет", 19700);
    TestFolder files;
    const QString backup = files.file(QStringLiteral("backup.db"));
    ASSERT_TRUE(DatabaseBackup::write(good.database.connection(), backup).ok);
    const QStringList rows = dump(good.database.connection());

    TestFolder broken;
    writeFile(broken.file(QStringLiteral("b4.db")), QByteArrayLiteral("not a database at all"));
    DatabaseFile database(broken.path());
    const BackupResult result = DatabaseRestore::restore(database, backup, restoreTime);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(dump(database.connection()), rows);
    EXPECT_EQ(readFile(broken.file(QStringLiteral("b4-before-restore-240305-102030.db"))),
              QByteArrayLiteral("not a database at all"));
}

TEST(DatabaseBackup, DefaultNameCarriesTheMoment) {
    EXPECT_EQ(DatabaseBackup::defaultFileName(restoreTime),
              QStringLiteral("pelmora-backup-240305-102030.db"));
    EXPECT_TRUE(DatabaseBackup::defaultPath(restoreTime)
                    .endsWith(QStringLiteral("/pelmora-backup-240305-102030.db")));
}

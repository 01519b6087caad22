// Failures of the open database told to the user: real SQLite errors of real files.

#include "core/store/DatabaseProblem.h"

#include "TestSupport.h"
#include "core/store/DatabaseFile.h"
#include "core/store/SqlAccess.h"

#include <QFile>

#include <SQLiteCpp/Database.h>
#include <functional>
#include <gtest/gtest.h>
#include <string_view>

namespace {

// The text told for what `operation` throws on a fresh copy of the shipped database, after
// `prepare` has changed it.
QString toldFor(const std::function<void(SQLite::Database&, const QString& path)>& prepare,
                const std::function<void(Connection&)>& operation) {
    TestFolder folder;
    QString path;
    {
        // This first connection is closed before the operation runs. A page overwritten on disk
        // could otherwise stay hidden behind the copy in its cache.
        DatabaseFile file(folder.path());
        path = file.path();
        prepare(file.connection(), path);
    }
    DatabaseFile file(folder.path());
    Connection& db = file.connection();
    try {
        operation(db);
    } catch (const std::exception& error) {
        // The description is made from the exception as it was thrown, together with the file name
        // to show to the user.
        return DatabaseProblem::describe(error, QStringLiteral("b4.db"));
    }
    // Matches none of the expected texts, so an operation that unexpectedly succeeds fails the
    // test.
    return QStringLiteral("<no error>");
}

void nothing(SQLite::Database&, const QString&) {}

void insertFood(Connection& db) {
    Sql::rawUpdate(
        db, QStringLiteral("insert into food2 (name, prote, fat, carb, calo) values ('a', 1, 1, 1, 1)"));
}

// The first page of the base catalogue overwritten with junk, the file's header kept.
void damageCatalogue(SQLite::Database& db, const QString& path) {
    // SQLite numbers pages from 1, so page n starts at (n - 1) × page size: page 3 of 4096 bytes
    // would start at byte 8192. Page 1 holds the schema, so the root of food is never there and
    // the header survives.
    const int page = db.execAndGet("select rootpage from sqlite_master where name = 'food'").getInt();
    const int pageSize = db.execAndGet("pragma page_size").getInt();
    QFile file(path);
    // ReadWrite keeps the existing content; WriteOnly alone would truncate the file.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(static_cast<qint64>(page - 1) * pageSize);
    file.write(QByteArray(pageSize, '\x5A'));
}

} // namespace

TEST(DatabaseProblem, FailuresAfterOpeningAreToldInRussianWithWhatToDo) {
    const struct {
        const char* what;
        std::function<void(SQLite::Database&, const QString&)> prepare;
        std::function<void(Connection&)> operation;
        const char* told;
        const char* raw;
    } cases[] = {
        {"damaged page", damageCatalogue,
         [](Connection& db) { Sql::rawQuery(db, QStringLiteral("select * from food")); },
         "Файл базы данных «b4.db» повреждён. Закройте программу и восстановите файл из резервной копии",
         "(database disk image is malformed)"},
        {"table with wrong columns",
         [](SQLite::Database& db, const QString&) { db.exec("drop table food2; create table food2 (x)"); },
         insertFood, "База данных «b4.db» устроена не так, как ожидает программа",
         "(table food2 has no column named name)"},
        {"read-only", nothing,
         [](Connection& db) {
             db.exec("pragma query_only = 1");
             insertFood(db);
         },
         "В базу данных «b4.db» нельзя записать", "(attempt to write a readonly database)"},
        {"locked by another program", nothing,
         [](Connection& db) {
             SQLite::Database other(db.getFilename(), SQLite::OPEN_READWRITE);
             other.exec("BEGIN EXCLUSIVE");
             // Without this the insert would wait for the lock first. At 0 it fails immediately.
             db.setBusyTimeout(0);
             insertFood(db);
         },
         "База данных «b4.db» занята другой программой: она держит файл заблокированным. Дождитесь, "
         "пока она закончит, или закройте её и повторите действие.",
         "(database is locked)"},
        {"pattern too long", nothing,
         [](Connection& db) {
             // By default SQLite accepts LIKE and GLOB patterns of up to 50000 bytes, and this one
             // has 60000.
             Sql::rawQuery(db, QStringLiteral("select * from food where name glob ?"),
                           {QString(60000, u'*')});
         },
         "Слишком длинный текст поиска", "(LIKE or GLOB pattern too complex)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString told = toldFor(c.prepare, c.operation);
        // Only the beginning and the end are fixed: first the explanation for the user, last
        // SQLite's own message in brackets. Advice may stand between them.
        EXPECT_TRUE(told.startsWith(QString::fromUtf8(c.told))) << told.toStdString();
        EXPECT_TRUE(told.endsWith(QString::fromUtf8(c.raw))) << told.toStdString();
        // Deleting the diary is advised only for a file SQLite itself finds damaged.
        if (std::string_view(c.what) != "damaged page") {
            EXPECT_FALSE(told.contains(QStringLiteral("удалите"))) << told.toStdString();
        }
    }
}

// A restore killed midway, and the next start of the program on its data folder.

#include "ProgramRun.h"
#include "TestSupport.h"
#include "core/backup/DatabaseBackup.h"
#include "core/store/SqlAccess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <SQLiteCpp/Database.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each wait of the test; all of them together stay well within the test's time.
constexpr int waitMs = 10000;

// What a folder holds, hidden entries and those inside folders too, as "name" and "folder/name".
QStringList contentsOf(const QString& folder) {
    QStringList found;
    const QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        found << entry.fileName();
        if (entry.isDir() && !entry.isSymLink()) {
            for (const QString& inside : contentsOf(entry.filePath()))
                found << entry.fileName() + u'/' + inside;
        }
    }
    return found;
}

bool waitFor(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(waitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

std::string integrityOf(const QString& path) {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    return db.execAndGet("PRAGMA integrity_check").getString();
}

int rowsNamed(const QString& path, const char* name) {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement query(db, "select count(*) from food2 where name = ?");
    query.bind(1, name);
    query.executeStep();
    return query.getColumn(0).getInt();
}

} // namespace

TEST(InterruptedRestore, WhatARestoreKilledMidwayLeftIsCleanedAtTheNextStart) {
    const struct {
        const char* what;
        bool stallAtTheRows; // the restore waits in its copy of the rows
        // Another program writes to the database and does not let go: the restore waits to
        // replace it.
        bool anotherProgramWrites;
        QStringList shownBy; // what shows how far the restore came, in the data folder
    } cases[] = {
        {"killed while it copies the rows", true, false, {str(".restore-"), str("/restored.db")}},
        {"killed when the current database is kept, before it is replaced",
         false,
         true,
         {str("/b4-before-restore-")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder home;
        TestFolder runtime;
        const QString data = home.file(QStringLiteral("Pelmora"));
        const QString database = QDir(data).filePath(QStringLiteral("b4.db"));
        const QString backup = home.file(QStringLiteral("pelmora-backup.db"));
        {
            DatabaseFile file(data);
            Connection& db = file.connection();
            Sql::rawUpdate(db, QStringLiteral("insert into food2 (name, prote, fat, carb, calo) values "
                                              "('До копии', 1, 2, 3, 4)"));
            ASSERT_TRUE(DatabaseBackup::write(db, backup).ok);
            Sql::rawUpdate(db, QStringLiteral("insert into food2 (name, prote, fat, carb, calo) values "
                                              "('После копии', 1, 2, 3, 4)"));
        }
        const QStringList before = contentsOf(data);
        const auto shown = [&] {
            const QStringList now = contentsOf(data);
            for (const QString& part : c.shownBy) {
                if (now.filter(part).isEmpty())
                    return false;
            }
            return true;
        };

        std::unique_ptr<SQLite::Database> other;
        if (c.anotherProgramWrites) {
            other = std::make_unique<SQLite::Database>(database.toStdString(), SQLite::OPEN_READWRITE);
            other->exec("BEGIN IMMEDIATE");
            other->exec("insert into food2 (name, prote, fat, carb, calo) values ('Чужой', 1, 2, 3, 4)");
        }
        {
            QStringList arguments = {data, backup};
            if (c.stallAtTheRows)
                arguments << QStringLiteral("--stall");
            ProgramRun restore(home.path(), runtime.path(), arguments);
            restore.program = QStringLiteral(PELMORA_RESTORE_RUN);
            restore.start();
            const bool reached = c.stallAtTheRows ? restore.said("copying rows", waitMs) : waitFor(shown);
            const bool killedMidway = restore.running();
            restore.crash();
            ASSERT_TRUE(reached) << "the restore did not come so far within " << waitMs
                                 << " ms: " << restore.output() << "\n"
                                 << contentsOf(data).join(u' ').toStdString();
            ASSERT_TRUE(killedMidway) << "it ended before it was killed: " << restore.output();
        }
        other.reset(); // another program's write that never ended
        ASSERT_TRUE(shown()) << contentsOf(data).join(u' ').toStdString();

        // The window starts on the folder: the work folder goes, the database is as it was.
        {
            ProgramRun window(home.path(), runtime.path(), {}, QStringLiteral("pelmora.instance.debug=true"));
            window.start();
            ASSERT_TRUE(window.said("listening as", waitMs))
                << "the window did not start within " << waitMs << " ms: " << window.output();
        }
        QStringList after = contentsOf(data);
        // No work folder and no kept copy: the restore never replaced the database.
        EXPECT_EQ(after.join(u' ').toStdString(), before.join(u' ').toStdString());
        EXPECT_EQ(integrityOf(database), "ok");
        EXPECT_EQ(rowsNamed(database, "После копии"), 1);
        EXPECT_EQ(rowsNamed(database, "Чужой"), 0);
    }
}

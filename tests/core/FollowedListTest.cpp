#include "core/store/FollowedList.h"

#include "TestSupport.h"
#include "core/store/SqlAccess.h"

#include <QRandomGenerator>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

namespace {

// The rations as the plain query lists them.
QList<TemplateName> rationsByQuery(SQLite::Database& db) {
    QList<TemplateName> rations;
    for (const RowMap& row : Sql::rawQuery(db, QStringLiteral("select * from name2 order by name, id")))
        rations.append(TemplateName::fromRow(row));
    return rations;
}

QList<Name4> recipesByQuery(SQLite::Database& db) {
    QList<Name4> recipes;
    for (const RowMap& row : Sql::rawQuery(db, QStringLiteral("select * from name4 order by name, id")))
        recipes.append(Name4::fromRow(row));
    return recipes;
}

// A copy of the list that changes by the update's steps alone, as a view shows it.
template <typename Record>
struct Shown {
    QList<Record> rows;
    QList<ListEdit> edits;
    bool anew = false;

    void take(FollowedList<Record>& list) {
        const ListUpdate update = list.update();
        anew = update.anew;
        edits = update.edits;
        if (update.anew) {
            rows = list.rows();
            return;
        }
        for (const ListEdit& edit : update.edits) {
            switch (edit.kind) {
            case ListEdit::Kind::Removed:
                rows.removeAt(edit.row);
                break;
            case ListEdit::Kind::Inserted:
                rows.insert(edit.row, list.rows().at(edit.row));
                break;
            case ListEdit::Kind::Changed:
                rows[edit.row] = list.rows().at(edit.row);
                break;
            }
        }
    }
};

void runListStatement(SQLite::Database& db, const QString& sql, const QVariantList& args = {}) {
    SQLite::Statement statement(db, sql.toStdString());
    for (int i = 0; i < args.size(); ++i) {
        if (args[i].typeId() == QMetaType::QString)
            statement.bind(i + 1, args[i].toString().toStdString());
        else if (args[i].typeId() == QMetaType::QByteArray)
            statement.bind(i + 1, args[i].toByteArray().constData(),
                           static_cast<int>(args[i].toByteArray().size()));
        else if (args[i].isNull())
            statement.bind(i + 1);
        else
            statement.bind(i + 1, static_cast<std::int64_t>(args[i].toLongLong()));
    }
    statement.exec();
}

qint64 someRation(SQLite::Database& db) {
    const QList<RowMap> rows =
        Sql::rawQuery(db, QStringLiteral("select id from name2 order by random() limit 1"));
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("id")).toLongLong();
}

// One write of this connection or of another program to the rations: rows added (also under a
// name taken), renamed, given other totals or the same ones, removed, given other ids or damaged
// values, many at once, the table emptied.
void writeRationsAtRandom(SQLite::Database& db, QRandomGenerator& random, bool own) {
    const char* const words[] = {"Будни", "будни",  "Ёлка", "Ель",    "Zebra",
                                 "zebra", "Яблоко", "Щи",   "𝄞 нота", "Ааа"};
    const auto word = [&] { return QString::fromUtf8(words[random.bounded(int(std::size(words)))]); };
    const QString insert = QStringLiteral("insert into name2 (name, calo, ratio) values (?, ?, '30-20-50')");
    switch (random.bounded(12)) {
    case 0:
    case 1:
    case 2:
        runListStatement(db, insert, {word() + u' ' + word(), QString::number(random.bounded(3))});
        break;
    case 3:
        runListStatement(db, QStringLiteral("update name2 set name = ? where id = ?"),
                         {word(), someRation(db)});
        break;
    case 4:
        runListStatement(db, QStringLiteral("update name2 set calo = ? where id = ?"),
                         {QString::number(random.bounded(3)), someRation(db)});
        break;
    case 5:
        runListStatement(db, QStringLiteral("update name2 set ratio = ratio where id = ?"), {someRation(db)});
        break;
    case 6:
        runListStatement(db, QStringLiteral("delete from name2 where id = ?"), {someRation(db)});
        break;
    case 7:
        // SQLite orders a null before every text and a blob after: the list takes SQLite's order.
        if (random.bounded(2))
            runListStatement(db, QStringLiteral("update name2 set name = null where id = ?"),
                             {someRation(db)});
        else
            runListStatement(db, QStringLiteral("update name2 set calo = ? where id = ?"),
                             {QByteArray("\x01", 1), someRation(db)});
        break;
    case 8: {
        // More rows than are read one by one.
        SQLite::Transaction transaction(db);
        for (std::size_t i = 0; i <= WrittenRows::rowLimit; ++i)
            runListStatement(db, insert, {word() + QStringLiteral(" %1").arg(i), QStringLiteral("1")});
        transaction.commit();
        break;
    }
    case 9:
        runListStatement(db,
                         QStringLiteral("update name2 set id = (select max(id) + 1 from name2) where id = ?"),
                         {someRation(db)});
        break;
    case 10:
        // Damage mended: plain rows again.
        runListStatement(db, QStringLiteral("update name2 set name = ? where name is null"), {word()});
        runListStatement(db, QStringLiteral("update name2 set calo = '5' where typeof(calo) = 'blob'"));
        break;
    default:
        if (own || random.bounded(4) == 0)
            runListStatement(db, QStringLiteral("delete from name2"));
        break;
    }
}

} // namespace

// Whoever writes, the list after every write is the plain query's, and the steps told bring the
// list shown before to it: the rows the program wrote read by id, another program's found by
// reading the table whole.
TEST(FollowedList, ListsWhatThePlainQueryListsAfterEveryWrite) {
    TestDatabase s;
    Connection& db = s.database.connection();
    db.exec("PRAGMA synchronous = OFF");
    SQLite::Database other(s.database.path().toStdString(), SQLite::OPEN_READWRITE);
    other.setBusyTimeout(5000);
    QRandomGenerator random(31);
    for (int i = 0; i < 40; ++i)
        writeRationsAtRandom(db, random, true);
    const std::unique_ptr<FollowedList<TemplateName>> list = s.stores.rations.followRations();
    Shown<TemplateName> shown;
    shown.take(*list);
    EXPECT_TRUE(shown.anew);
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        const bool own = random.bounded(3) != 0;
        writeRationsAtRandom(own ? static_cast<SQLite::Database&>(db) : other, random, own);
        shown.take(*list);
        const QList<TemplateName> expected = rationsByQuery(db);
        ASSERT_EQ(list->rows(), expected);
        ASSERT_EQ(shown.rows, expected);
    }
}

// Rows written and read inside a transaction are read again once it is rolled back, and so is
// the whole table read inside one.
TEST(FollowedList, ARolledBackTransactionLeavesTheRowsAsTheyWere) {
    TestDatabase s;
    Connection& db = s.database.connection();
    QRandomGenerator random(5);
    for (int i = 0; i < 30; ++i)
        writeRationsAtRandom(db, random, true);
    runListStatement(db, QStringLiteral("update name2 set name = 'Будни' where name is null"));
    runListStatement(db, QStringLiteral("update name2 set calo = '5' where typeof(calo) = 'blob'"));
    for (const bool readFirstInside : {false, true}) {
        SCOPED_TRACE(readFirstInside ? "first read inside" : "read before");
        const std::unique_ptr<FollowedList<TemplateName>> list = s.stores.rations.followRations();
        Shown<TemplateName> shown;
        if (!readFirstInside)
            shown.take(*list);
        const QList<TemplateName> before = rationsByQuery(db);
        {
            SQLite::Transaction transaction(db);
            for (int i = 0; i < 6; ++i) {
                writeRationsAtRandom(db, random, true);
                shown.take(*list);
                ASSERT_EQ(shown.rows, rationsByQuery(db));
            }
        } // rolled back
        shown.take(*list);
        EXPECT_EQ(rationsByQuery(db), before);
        EXPECT_EQ(shown.rows, before);
    }
}

// What a list of recipes is told for one write: the least that brings it about, whoever wrote.
TEST(FollowedList, OneWriteIsToldAsTheStepsItTakes) {
    using Kind = ListEdit::Kind;
    const struct {
        const char* what;
        const char* sql;
        QList<ListEdit> edits;
        // Where another program's write is told otherwise (the table compared whole, top down).
        std::optional<QList<ListEdit>> otherEdits;
    } cases[] = {
        {"values changed", "update name4 set calo = 120 where name = 'Борщ'", {{Kind::Changed, 1}}, {}},
        {"the same values", "update name4 set calo = calo where name = 'Борщ'", {}, {}},
        {"renamed further down",
         "update name4 set name = 'Щи' where name = 'Борщ'",
         {{Kind::Removed, 1}, {Kind::Inserted, 2}},
         {}},
        {"a new one in the middle",
         "insert into name4 (name) values ('Винегрет')",
         {{Kind::Inserted, 2}},
         {}},
        {"an equal name after", "insert into name4 (name) values ('Борщ')", {{Kind::Inserted, 2}}, {}},
        {"removed", "delete from name4 where name = 'Блины'", {{Kind::Removed, 0}}, {}},
        {"all removed",
         "delete from name4",
         {{Kind::Removed, 2}, {Kind::Removed, 1}, {Kind::Removed, 0}},
         QList<ListEdit>{{Kind::Removed, 0}, {Kind::Removed, 0}, {Kind::Removed, 0}}},
    };
    for (const auto& c : cases) {
        for (const bool own : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (own ? ", by the program" : ", by another program"));
            TestDatabase s;
            Connection& db = s.database.connection();
            for (const char* name : {"Блины", "Борщ", "Каша"})
                runListStatement(db,
                                 QStringLiteral("insert into name4 (name, weight, calo) values (?, 100, 50)"),
                                 {QString::fromUtf8(name)});
            const std::unique_ptr<FollowedList<Name4>> list = s.stores.recipes.followRecipes();
            Shown<Name4> shown;
            shown.take(*list);
            SQLite::Database other(s.database.path().toStdString(), SQLite::OPEN_READWRITE);
            runListStatement(own ? static_cast<SQLite::Database&>(db) : other, QString::fromUtf8(c.sql));
            shown.take(*list);
            EXPECT_FALSE(shown.anew);
            EXPECT_EQ(shown.edits, own ? c.edits : c.otherEdits.value_or(c.edits));
            EXPECT_EQ(shown.rows, recipesByQuery(db));
        }
    }
}

// A savepoint rolled back inside a transaction that then commits is not told by SQLite: rows read
// in between are read again after the transaction all the same.
TEST(FollowedList, RowsReadBeforeASavepointIsRolledBackAreReadAgain) {
    TestDatabase s;
    Connection& db = s.database.connection();
    runListStatement(db,
                     QStringLiteral("insert into name2 (name, calo, ratio) values ('Будни', '1', '1-1-1')"));
    const std::unique_ptr<FollowedList<TemplateName>> list = s.stores.rations.followRations();
    Shown<TemplateName> shown;
    shown.take(*list);
    {
        SQLite::Transaction transaction(db);
        db.exec("SAVEPOINT trial");
        runListStatement(db, QStringLiteral("update name2 set name = 'Выходные'"));
        runListStatement(db,
                         QStringLiteral("insert into name2 (name, calo, ratio) values ('Зима', '2', '')"));
        shown.take(*list);
        ASSERT_EQ(shown.rows, rationsByQuery(db));
        db.exec("ROLLBACK TO trial");
        db.exec("RELEASE trial");
        transaction.commit();
    }
    shown.take(*list);
    EXPECT_EQ(shown.rows, rationsByQuery(db));
    EXPECT_EQ(list->rows(), rationsByQuery(db));
}

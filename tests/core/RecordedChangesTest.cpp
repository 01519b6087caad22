// What a piece of work wrote, played backwards and forwards on the real file: the same rows with
// the same ids, and nothing where another writer moved a row since.

#include "core/store/RecordedChanges.h"

#include "TestSupport.h"
#include "core/rations/RationOperations.h"
#include "core/store/SqlAccess.h"
#include "core/store/TableNames.h"

#include <SQLiteCpp/Database.h>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every row of the nine tables as text, with each value's type: two dumps are equal only when
// the file holds the same rows under the same ids.
QStringList dumpOf(SQLite::Database& db) {
    QStringList lines;
    for (const QString& table : TableNames::all()) {
        for (const RowMap& row :
             Sql::rawQuery(db, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table))) {
            QString line = table;
            for (const auto& [column, value] : row.columns()) {
                // Seventeen significant digits tell any two different doubles apart, so a value
                // off in its last bit after an undo still shows in the dump.
                const QString shown = value.typeId() == QMetaType::Double
                                          ? QString::number(value.toDouble(), 'g', 17)
                                          : value.toString();
                // The type name is part of the text because an integer 5 and a real 5.0 both print
                // as "5". All three texts go into one arg() call: chained calls would take a "%1"
                // inside a stored name for a placeholder.
                line += QStringLiteral(" %1=%2:%3").arg(column, QString::fromLatin1(value.typeName()), shown);
            }
            lines.append(line);
        }
    }
    return lines;
}

// The owner goes into the day column: a day number for an entry of the diary, 0 for the entries of
// a ration that has no id yet.
Eat entryOf(const QString& name, std::int64_t owner, int slot = 0) {
    Eat entry = makeEat(name, 100, 5, 3, 20, 130, slot);
    entry.day = owner;
    return entry;
}

// A file with a little of everything, for the works below to change.
struct Diary {
    TestDatabase s;
    std::int64_t rationId = 0;
    Diary() {
        s.stores.day.loadDayEntries(10);
        // Slots 0 and 2 make «Каша» the first and «Суп» the last entry of day 10, which the works
        // below rely on when they take first() or last().
        s.stores.day.saveEntry(entryOf(QStringLiteral("Каша"), 10, 0));
        s.stores.day.saveEntry(entryOf(QStringLiteral("Суп"), 10, 2));
        rationId =
            Rations::create(s.stores.rations, QStringLiteral("Будни"),
                            {entryOf(QStringLiteral("Омлет"), 0), entryOf(QStringLiteral("Чай"), 0, 1)})
                .id;
        s.stores.products.insertProducts(
            ProductStore::Table::Own,
            {{0, QStringLiteral("Сырок"), 8, 20, 30, 340}, {0, QStringLiteral("Кефир"), 3, 2.5, 4, 53}});
    }
    Connection& db() { return s.database.connection(); }
    QList<Eat> day() { return s.stores.day.loadDayEntries(10).entries; }
    RecordedChanges record(const std::function<void(Stores&)>& work) {
        // Begun only now, after the constructor has filled the file, and finished as soon as the
        // work returns, so the result holds the writes of `work` alone.
        RecordedChanges::Recording recording(db());
        work(s.stores);
        return recording.finish();
    }
};

} // namespace

// Each case dumps the file before and after its work, then goes undo, redo, undo, comparing the
// whole dump at each stop. As the dump holds ids, a deleted row that came back under a new id
// would fail.
TEST(RecordedChanges, TakesWorkBackAndMakesItAgainWithTheSameIds) {
    const struct {
        const char* what;
        std::function<void(Diary&)> work;
    } cases[] = {
        {"a new entry", [](Diary& d) { d.s.stores.day.saveEntry(entryOf(QStringLiteral("Хлеб"), 10, 4)); }},
        {"an entry moved to another slot",
         [](Diary& d) {
             Eat moved = d.day().first();
             moved.clock = 3;
             moved.weight = 250;
             d.s.stores.day.saveEntry(moved);
         }},
        {"an entry deleted", [](Diary& d) { d.s.stores.day.deleteEntry(*d.day().last().id); }},
        {"a day emptied", [](Diary& d) { d.s.stores.day.deleteDayEntries(10); }},
        {"a ration with its entries deleted", [](Diary& d) { d.s.stores.rations.deleteRation(d.rationId); }},
        {"a ration copied",
         [](Diary& d) { Rations::copy(d.s.stores.rations, d.rationId, QStringLiteral("Копия")); }},
        // INSERT OR REPLACE over the row: the old values come back.
        {"a header stored again",
         [](Diary& d) {
             TemplateName header = *d.s.stores.rations.loadRation(d.rationId);
             header.name = QStringLiteral("Выходные");
             d.s.stores.rations.saveRation(header);
         }},
        // A delete without a condition, which SQLite otherwise empties a table by without rows.
        {"every own product deleted",
         [](Diary& d) { d.s.stores.products.deleteAllProducts(ProductStore::Table::Own); }},
        {"a product saved under a new id",
         [](Diary& d) {
             const Food kefir = d.s.stores.products.loadProducts(ProductStore::Table::Own).first();
             // The new record comes with id 0 while the old row is named by kefir.id: undo has to
             // remove the row under its new id and bring the old one back under its own.
             d.s.stores.products.replaceProduct(ProductStore::Table::Own, kefir.id,
                                                {0, QStringLiteral("Кефир 1%"), 3, 1, 4, 40});
         }},
        {"a weight and a note",
         [](Diary& d) {
             d.s.stores.day.updateNotesWeight(10, 71.5);
             d.s.stores.day.updateNotesNote(10, QStringLiteral("бег"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Diary d;
        const QStringList before = dumpOf(d.db());
        const RecordedChanges written = d.record([&](Stores&) { c.work(d); });
        const QStringList after = dumpOf(d.db());
        // A work that changed nothing would make all the comparisons below pass without proving
        // anything.
        ASSERT_NE(after, before);
        ASSERT_FALSE(written.isEmpty());

        ASSERT_TRUE(written.undo(d.db()));
        EXPECT_EQ(dumpOf(d.db()), before);
        ASSERT_TRUE(written.redo(d.db()));
        EXPECT_EQ(dumpOf(d.db()), after);
        // Each way twice: the recording is not used up.
        ASSERT_TRUE(written.undo(d.db()));
        EXPECT_EQ(dumpOf(d.db()), before);
    }
}

// A refusal is all or nothing: undo and redo return false and leave the file as the other writer
// left it. The loop tries undo, the part after it redo.
TEST(RecordedChanges, RefusesWhereAnotherWriterMovedARowAndWritesNothing) {
    // `porridge`: the id of the day's first entry, «Каша».
    using OtherWrite = std::function<void(SQLite::Database & other, std::int64_t porridge)>;
    const struct {
        const char* what;
        std::function<void(Diary&)> work;
        OtherWrite otherWrite; // through a connection of its own, after the work
    } cases[] = {
        {"an edit written over",
         [](Diary& d) {
             Eat porridge = d.day().first();
             porridge.weight = 400;
             d.s.stores.day.saveEntry(porridge);
         },
         [](SQLite::Database& other, std::int64_t) {
             // The recording knows the weight as 100 before and 400 after; with 350 in the row,
             // putting 100 back would lose the other writer's edit.
             other.exec("UPDATE eat SET weight = 350 WHERE name = 'Каша'");
         }},
        {"a new entry deleted again",
         [](Diary& d) { d.s.stores.day.saveEntry(entryOf(QStringLiteral("Хлеб"), 10)); },
         [](SQLite::Database& other, std::int64_t) { other.exec("DELETE FROM eat WHERE name = 'Хлеб'"); }},
        {"a deleted entry's id taken by another row",
         [](Diary& d) { d.s.stores.day.deleteEntry(*d.day().first().id); },
         [](SQLite::Database& other, std::int64_t porridge) {
             // Undo would have to insert «Каша» under its old id, which now belongs to a row of
             // day 11.
             other.exec("INSERT INTO eat (id, day, clock, weight, name, prote, fat, carb, calo) VALUES (" +
                        std::to_string(porridge) + ", 11, 0, 5, 'Чужое', 0, 0, 0, 0)");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Diary d;
        // Read before the work, since the last case deletes this very entry.
        const std::int64_t porridge = *d.day().first().id;
        const RecordedChanges written = d.record([&](Stores&) { c.work(d); });
        {
            // A second connection to the same file, closed at the end of the block, so it holds no
            // lock when undo starts.
            SQLite::Database other(d.s.database.path().toStdString(), SQLite::OPEN_READWRITE);
            c.otherWrite(other, porridge);
        }
        const QStringList moved = dumpOf(d.db());
        EXPECT_FALSE(written.undo(d.db()));
        EXPECT_EQ(dumpOf(d.db()), moved);
    }

    // Made again over a row changed after it was taken back.
    Diary d;
    const RecordedChanges deleted =
        d.record([&](Stores& stores) { stores.day.deleteEntry(*d.day().first().id); });
    ASSERT_TRUE(deleted.undo(d.db()));
    {
        SQLite::Database other(d.s.database.path().toStdString(), SQLite::OPEN_READWRITE);
        // Redo would delete the entry as undo restored it, with weight 100; with weight 1 it is no
        // longer the row that was recorded.
        other.exec("UPDATE eat SET weight = 1 WHERE name = 'Каша'");
    }
    const QStringList moved = dumpOf(d.db());
    EXPECT_FALSE(deleted.redo(d.db()));
    EXPECT_EQ(dumpOf(d.db()), moved);
}

// Undo compares rows before it takes them back, but a ration's totals texts do not count in that
// comparison while its name does. Both are tried on the same ration: first with new totals, then
// renamed.
TEST(RecordedChanges, AValueThePageRecomputesIsNoChangeOfTheRow) {
    Diary d;
    const QStringList before = dumpOf(d.db());
    NamedResult made;
    const RecordedChanges created = d.record([&](Stores& stores) {
        made =
            Rations::create(stores.rations, QStringLiteral("Пост"), {entryOf(QStringLiteral("Гречка"), 0)});
    });
    // Closing the ration stores its totals texts: the ration is still the one made.
    TemplateName header = *d.s.stores.rations.loadRation(made.id);
    // Asserted, because without a stored change of the totals the undo below would succeed for the
    // wrong reason.
    ASSERT_TRUE(Rations::storeTotals(d.s.stores.rations, header, {5, 3, 20, 130, 100}));
    EXPECT_TRUE(created.undo(d.db()));
    EXPECT_EQ(dumpOf(d.db()), before);

    // Its name is the user's: a ration renamed since is not taken back.
    ASSERT_TRUE(created.redo(d.db()));
    // The id still fits: redo brings the ration back under the one it had when it was made.
    d.s.stores.rations.renameRation(made.id, QStringLiteral("Другой"));
    EXPECT_FALSE(created.undo(d.db()));
}

TEST(RecordedChanges, WhatARolledBackTransactionWroteIsNotRecorded) {
    Diary d;
    const RecordedChanges written = d.record([&](Stores& stores) {
        // The exception is caught inside the work, so record() goes on to finish() and gives a
        // result to look at.
        EXPECT_THROW(Sql::transaction(d.db(),
                                      [&] {
                                          stores.day.saveEntry(entryOf(QStringLiteral("Хлеб"), 10));
                                          throw std::runtime_error("stop");
                                      }),
                     std::runtime_error);
    });
    EXPECT_TRUE(written.isEmpty());
}

TEST(RecordedChanges, TwoRecordingsFollowingEachOtherAreTakenBackAsOne) {
    Diary d;
    const QStringList before = dumpOf(d.db());
    const RecordedChanges first =
        d.record([](Stores& stores) { stores.day.updateNotesNote(10, QStringLiteral("бе")); });
    const RecordedChanges second =
        d.record([](Stores& stores) { stores.day.updateNotesNote(10, QStringLiteral("бег")); });
    // Both recordings write the same note, «бе» and then «бег». Undo has to begin with the second:
    // the first alone expects «бе» in the row and would find «бег».
    const RecordedChanges both = first.followedBy(second);
    const QStringList after = dumpOf(d.db());
    ASSERT_TRUE(both.undo(d.db()));
    EXPECT_EQ(dumpOf(d.db()), before);
    ASSERT_TRUE(both.redo(d.db()));
    EXPECT_EQ(dumpOf(d.db()), after);
}

/*
 * Runs the ration operations against a test database, where a ration is one header row in name2
 * and its entries are eat2 rows whose day column holds the header's id. Each test builds its own
 * TestDatabase, creates rations through the Rations functions or the store, and then checks the
 * result by loading it back or by counting rows with plain SQL. Entries travel both ways between
 * rations and the Buffer, a plain list of entries. Some tests plant a trigger that aborts one
 * statement, to show that a ration is written or deleted as a whole.
 */
#include "core/rations/RationOperations.h"

#include "TestSupport.h"
#include "core/nutrition/EntryListModel.h"
#include "core/store/SqlAccess.h"

#include <gtest/gtest.h>

namespace {

// Reads the first column of the first row, so the query must return at least one row; a count(*)
// does so even on an empty table.
int countRows(TestDatabase& s, const QString& sql, const QVariantList& args = {}) {
    return Sql::rawQuery(s.database.connection(), sql, args).first().columns().front().second.toInt();
}

// `n` entries named "Продукт 00".., spread over the five slots.
QList<Eat> numbered(int n, const QString& prefix = QStringLiteral("Продукт ")) {
    // The number is padded to two digits so that sorting by name keeps the numeric order. Slots
    // repeat as 0, 1, 2, 3, 4, 0, so seven entries end on slot 1.
    QList<Eat> entries;
    for (int i = 0; i < n; ++i)
        entries.append(
            makeEat(prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), 100, 1, 1, 1, 100, i % 5));
    return entries;
}

} // namespace

TEST(Rations, CreateFromBufferEntriesWritesOneHeaderWithEmptyTotalsAndEveryEntry) {
    TestDatabase s;
    QList<Eat> buffer = numbered(7);
    buffer[3].id = 3; // Buffer positions are no keys of eat2
    // A day left over from elsewhere must give way to the new ration's id, or the count by day
    // below would be 6 instead of 7.
    buffer[3].day = 19800;
    const Rations::Named created = Rations::create(s->stores.rations, QStringLiteral("Будни"), buffer);
    ASSERT_TRUE(created.done());

    const auto headers = Sql::rawQuery(s->database.connection(), QStringLiteral("select * from name2"));
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers.first().value(QStringLiteral("id")).toLongLong(), created.id);
    EXPECT_EQ(headers.first().value(QStringLiteral("name")).toString(), QStringLiteral("Будни"));
    EXPECT_EQ(headers.first().value(QStringLiteral("calo")).toString(), QString());
    EXPECT_EQ(headers.first().value(QStringLiteral("ratio")).toString(), QString());
    EXPECT_EQ(countRows(s, QStringLiteral("select count(*) from eat2")), 7);
    EXPECT_EQ(countRows(s, QStringLiteral("select count(*) from eat2 where day = ?"),
                        {QVariant::fromValue<qint64>(created.id)}),
              7);
    // Entries load sorted by slot: the seventh was built with slot 1, yet the last one loaded has
    // slot 4.
    const QList<Eat> stored = s->stores.rations.loadEntries(created.id);
    EXPECT_EQ(stored[0].clock, 0);
    EXPECT_EQ(stored.last().clock, 4); // slots kept

    const Rations::Named again = Rations::create(s->stores.rations, QStringLiteral("Будни"), buffer);
    EXPECT_EQ(again.refusal,
              QStringLiteral("Шаблон с таким именем уже существует,\nУкажите другое название."));
    EXPECT_EQ(countRows(s, QStringLiteral("select count(*) from name2")), 1);
    EXPECT_EQ(countRows(s, QStringLiteral("select count(*) from eat2")), 7);
}

TEST(Rations, NamesTakenByAnyRationAreRefusedForRenameAndCopy) {
    TestDatabase s;
    const std::int64_t weekdays = Rations::create(s->stores.rations, QStringLiteral("Будни"), numbered(3)).id;
    const std::int64_t weekend =
        Rations::create(s->stores.rations, QStringLiteral("Выходные"), numbered(2)).id;
    const QString taken = QStringLiteral("Такой шаблон уже существует,\nукажите другое название");

    // The cases share one database and run in order. The last one really renames "Будни" to
    // "будни", so it has to stay last: before the others it would free the name that two of them
    // expect to be taken.
    struct Case {
        const char* what;
        bool copy;
        QString name;
        QString refusal;
    } cases[] = {
        {"rename to another ration's name", false, QStringLiteral("Выходные"), taken},
        {"rename to its own name", false, QStringLiteral("Будни"), taken},
        {"copy under the source's name", true, QStringLiteral("Будни"), taken},
        {"names differ in case", false, QStringLiteral("будни"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = countRows(s, QStringLiteral("select count(*) from name2"));
        // copy reports its refusal inside Named, rename returns the text itself; an empty text
        // means the name was accepted.
        const QString refusal = c.copy ? Rations::copy(s->stores.rations, weekdays, c.name).refusal
                                       : Rations::rename(s->stores.rations, weekdays, c.name);
        EXPECT_EQ(refusal, c.refusal);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(countRows(s, QStringLiteral("select count(*) from name2")), before);
        }
    }
    EXPECT_EQ(s->stores.rations.loadRation(weekdays)->name, QStringLiteral("будни"));
    EXPECT_EQ(s->stores.rations.loadRation(weekend)->name, QStringLiteral("Выходные"));
}

TEST(Rations, ACopyKeepsTheSourceTotalsAndGetsItsOwnEntries) {
    TestDatabase s;
    TemplateName header;
    header.name = QStringLiteral("Будни");
    header.calo = QStringLiteral("1850");
    header.ratio = QStringLiteral("25-30-45");
    // Goes to the store directly because Rations::create leaves both totals texts empty, and this
    // test needs a source that has them.
    const std::int64_t source = s->stores.rations.createRation(header, numbered(4));
    const Rations::Named copied = Rations::copy(s->stores.rations, source, QStringLiteral("Будни 2"));
    ASSERT_TRUE(copied.done());
    const TemplateName copy = *s->stores.rations.loadRation(copied.id);
    EXPECT_EQ(copy.calo, QStringLiteral("1850"));
    EXPECT_EQ(copy.ratio, QStringLiteral("25-30-45"));
    EXPECT_EQ(s->stores.rations.loadEntries(copied.id).size(), 4);
    // With the source gone, four entries can only remain if the copy has rows under its own id.
    s->stores.rations.deleteRation(source);
    EXPECT_EQ(s->stores.rations.loadEntries(copied.id).size(), 4);
}

TEST(Rations, ClosingStoresTheTotalsTextsOnlyWhenTheyChanged) {
    TestDatabase s;
    // 812.6 kcal in all: 300 g × 150 + 100 g × 362.6.
    const QList<Eat> entries = {makeEat(QStringLiteral("Гречка"), 300, 4, 1, 22, 150, 0),
                                makeEat(QStringLiteral("Орехи"), 100, 15, 40, 10, 362.6, 3)};
    TemplateName header;
    header.name = QStringLiteral("Будни");
    header.calo.clear();
    header.ratio.clear();
    header.id = s->stores.rations.createRation(header, entries);
    EntryListModel model(ListMode::Ration);
    model.setEntries(s->stores.rations.loadEntries(header.id));
    ASSERT_NEAR(model.kcal(), 812.6, 1e-9);

    // The first close finds both texts empty, so it writes and returns true. 812.6 is rounded to
    // "813", and the header passed in is updated too, which is why it equals the stored one below.
    EXPECT_TRUE(Rations::storeTotals(s->stores.rations, header, model.totals()));
    const TemplateName stored = *s->stores.rations.loadRation(header.id);
    EXPECT_EQ(stored.calo, QStringLiteral("813"));
    EXPECT_EQ(stored.ratio, Rations::balanceText(model.totals()));
    EXPECT_EQ(header, stored);

    Connection& db = s->database.connection();
    // SQLite counts the rows changed on a connection, so an equal count proves that no update ran,
    // not even one writing the same values.
    const int changes = db.getTotalChanges();
    EXPECT_FALSE(Rations::storeTotals(s->stores.rations, header, model.totals()));
    EXPECT_EQ(db.getTotalChanges(), changes);

    // Only the kcal text changes: every weight grown alike keeps the balance's shares.
    model.setEntries({makeEat(QStringLiteral("Гречка"), 300.75, 4, 1, 22, 150, 0),
                      makeEat(QStringLiteral("Орехи"), 100.25, 15, 40, 10, 362.6, 3)});
    // Both weights grow by the factor 1.0025, giving 451.125 + 363.5065 = 814.63 kcal, which
    // rounds to "815". These two checks make sure that only one of the texts differs, so one
    // difference must be enough to cause a write.
    ASSERT_EQ(Rations::balanceText(model.totals()), stored.ratio);
    ASSERT_EQ(Rations::kcalText(model.totals()), QStringLiteral("815"));
    EXPECT_TRUE(Rations::storeTotals(s->stores.rations, header, model.totals()));
    EXPECT_EQ(s->stores.rations.loadRation(header.id)->calo, QStringLiteral("815"));
    EXPECT_EQ(header.calo, QStringLiteral("815"));

    // An empty ration closes with "0" and the balance of nothing.
    model.setEntries({});
    EXPECT_TRUE(Rations::storeTotals(s->stores.rations, header, model.totals()));
    EXPECT_EQ(s->stores.rations.loadRation(header.id)->calo, QStringLiteral("0"));
    EXPECT_EQ(s->stores.rations.loadRation(header.id)->ratio, QStringLiteral("0-0-0"));
}

TEST(Rations, TheBufferFillsARationUpToFiftyEntries) {
    TestDatabase s;
    const std::int64_t ration = Rations::create(s->stores.rations, QStringLiteral("Будни"), numbered(45)).id;
    QList<Eat> buffer = numbered(10, QStringLiteral("Буфер "));
    for (int i = 0; i < buffer.size(); ++i)
        buffer[i].id = i;

    // 45 entries leave room for 5, taken from the front of the Buffer. Those five are changed in
    // place: they lose their id and get the ration's id as day, while the rest keep theirs.
    EXPECT_EQ(Rations::addBufferToRation(buffer, ration, s->stores.rations), 5);
    EXPECT_EQ(s->stores.rations.countEntries(ration), 50);
    ASSERT_EQ(buffer.size(), 10); // the Buffer keeps all its entries
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(buffer[i].id.has_value());
        EXPECT_EQ(buffer[i].day, ration);
    }
    for (int i = 5; i < 10; ++i) {
        EXPECT_EQ(buffer[i].id, i);
        EXPECT_EQ(buffer[i].day, 0);
    }
    // The pattern matches the names of all ten Buffer entries, so a count of 5 shows that the
    // other five were not stored.
    EXPECT_EQ(countRows(s, QStringLiteral("select count(*) from eat2 where name like 'Буфер 0%'")), 5);

    EXPECT_EQ(Rations::addBufferToRation(buffer, ration, s->stores.rations), 0); // full
    EXPECT_EQ(s->stores.rations.countEntries(ration), 50);
}

TEST(Rations, OneRationIntoTheBufferStopsAtFiftyAndSorts) {
    TestDatabase s;
    const std::int64_t ration = Rations::create(s->stores.rations, QStringLiteral("Будни"), numbered(5)).id;
    QList<Eat> buffer = numbered(48, QStringLiteral("Буфер "));
    // Copied holds the number taken and the number left out: 48 entries leave room for 2 of the
    // ration's 5.
    EXPECT_EQ(Rations::addToBuffer(buffer, ration, s->stores.rations), (Buffer::Copied{2, 3}));
    ASSERT_EQ(buffer.size(), 50);
    for (int i = 0; i < buffer.size(); ++i) {
        // Ids are renumbered to the positions after the sort; they no longer refer to database
        // rows.
        EXPECT_EQ(buffer[i].id, i);
        if (i > 0) {
            EXPECT_LE(buffer[i - 1].clock, buffer[i].clock);
        }
    }
    // The ration's first two entries by slot and name came, as copies of no row.
    int fromRation = 0;
    for (const Eat& entry : buffer) {
        if (entry.name.startsWith(QStringLiteral("Продукт"))) {
            ++fromRation;
            EXPECT_EQ(entry.day, 0);
        }
    }
    EXPECT_EQ(fromRation, 2);

    // A full Buffer gets nothing, but is still sorted.
    std::swap(buffer[0], buffer[49]);
    // The swap put a slot-4 entry first and id 0 last. Finding slot 0 and id 0 in front again
    // shows that both the sort and the renumbering ran although nothing was added.
    EXPECT_EQ(Rations::addToBuffer(buffer, ration, s->stores.rations), (Buffer::Copied{0, 5}));
    EXPECT_EQ(buffer[0].id, 0);
    EXPECT_EQ(buffer[0].clock, 0);
}

TEST(Rations, SelectedRationsGoIntoTheBufferWholeAndInOrder) {
    TestDatabase s;
    const std::int64_t first = Rations::create(s->stores.rations, QStringLiteral("Будни"), numbered(30)).id;
    const std::int64_t second = Rations::create(s->stores.rations, QStringLiteral("Выходные"),
                                                numbered(30, QStringLiteral("Второй ")))
                                    .id;
    QList<Eat> buffer;
    // Unlike addToBuffer, this applies no limit of fifty and does not sort or renumber: the
    // rations follow each other in the order given, with their row ids and days kept.
    EXPECT_EQ(Rations::addAllToBuffer(buffer, {first, second}, s->stores.rations), 60);
    ASSERT_EQ(buffer.size(), 60);
    EXPECT_EQ(buffer[0].day, first);
    EXPECT_EQ(buffer[59].day, second);
    EXPECT_TRUE(buffer[0].id.has_value()); // unchanged copies of the rows
}

TEST(Rations, AFailedDeleteKeepsTheHeaderAndItsEntries) {
    TestDatabase s;
    const std::int64_t ration = Rations::create(s->stores.rations, QStringLiteral("Будни"), numbered(3)).id;
    Sql::rawUpdate(
        s->database.connection(),
        QStringLiteral("create trigger keep before delete on name2 begin select raise(abort, 'kept'); end"));
    // The abort undoes only the failing statement. If entries are deleted ahead of the header,
    // they survive only because the whole deletion is rolled back.
    EXPECT_ANY_THROW(s->stores.rations.deleteRation(ration));
    EXPECT_TRUE(s->stores.rations.loadRation(ration).has_value());
    EXPECT_EQ(s->stores.rations.countEntries(ration), 3);

    Sql::rawUpdate(s->database.connection(), QStringLiteral("drop trigger keep"));
    s->stores.rations.deleteRation(ration);
    EXPECT_FALSE(s->stores.rations.loadRation(ration).has_value());
    EXPECT_EQ(countRows(s, QStringLiteral("select count(*) from eat2")), 0);
}

TEST(Rations, ARationFromTheBufferIsWrittenWholeOrNotAtAll) {
    TestDatabase s;
    // The third entry's insert fails inside the database, after the header and two entries.
    Sql::rawUpdate(s->database.connection(),
                   QStringLiteral("create temp trigger refuse before insert on eat2 when new.name = "
                                  "'Продукт 02' begin select raise(abort, 'refused'); end"));
    EXPECT_ANY_THROW(Rations::create(s->stores.rations, QStringLiteral("Будни"), numbered(5)));
    EXPECT_EQ(countRows(s, QStringLiteral("select count(*) from name2")), 0);
    EXPECT_EQ(countRows(s, QStringLiteral("select count(*) from eat2")), 0);

    Sql::rawUpdate(s->database.connection(), QStringLiteral("drop trigger refuse"));
    // The same name works at once, since the failed attempt left no header behind that would hold
    // it.
    const Rations::Named created = Rations::create(s->stores.rations, QStringLiteral("Будни"), numbered(5));
    ASSERT_TRUE(created.done());
    EXPECT_EQ(s->stores.rations.countEntries(created.id), 5);
}

/*
 * Runs the catalogue store against a session of its own for every test, covering the profile, the
 * entries of a day, the day's notes and the in-memory Buffer. The tests first set fields of the
 * session state, such as currentDay and activeListMode, because the store reads from them which
 * day and which table a call works on. Many results are then checked through raw SQL on the same
 * database as well as through the store's loaders, so a call that only changed memory would be
 * caught.
 */
#include "TestSupport.h"
#include "core/app/AppSession.h"
#include "core/store/SqlAccess.h"

#include <gtest/gtest.h>

namespace {

int countRows(AppSession& s, const QString& sql) {
    // Reads the first column of the first row, so the query must return a row. A count(*) without
    // grouping does that even for an empty table.
    return Sql::rawQuery(s.store.database(), sql).first().columns().front().second.toInt();
}

} // namespace

TEST(CatalogueStore, LoadProfileCreatesTheDefaultProfileOnce) {
    TestSession s;
    s->store.loadProfile();
    const Profile& profile = s->state.activeProfile;
    ASSERT_TRUE(profile.id.has_value());
    EXPECT_EQ(profile.name, QStringLiteral("user"));
    EXPECT_EQ(profile.age, 30);
    EXPECT_EQ(profile.limitCalo, 0);
    EXPECT_EQ(profile.weightProto, 0); // limit 0 gives norms of 0 g
    const auto rows = Sql::rawQuery(s->store.database(), QStringLiteral("select * from profile"));
    ASSERT_EQ(rows.size(), 1);
    // The id in the state has to be that of the stored row, since saving finds the row to replace
    // by it.
    EXPECT_EQ(rows.first().value(QStringLiteral("id")).toLongLong(), *profile.id);

    // The second load must find the row made by the first one instead of inserting another.
    s->store.loadProfile();
    EXPECT_EQ(countRows(*s, QStringLiteral("select count(*) from profile")), 1);
}

TEST(CatalogueStore, SavedProfileIsReadBackAndRecomputed) {
    TestSession s;
    s->store.loadProfile();
    // The copy keeps the id given by the load, so the save below replaces the row; the count of 1
    // at the end depends on it.
    Profile changed = s->state.activeProfile;
    // With autoCalo at 0 the limit set by hand is expected back unchanged.
    changed.autoCalo = 0;
    changed.limitCalo = 2000;
    s->store.saveProfile(changed);
    // Clearing the state leaves the database as the only source of the values checked below.
    s->state.activeProfile = Profile();
    s->store.loadProfile();
    EXPECT_EQ(s->state.activeProfile.id, changed.id);
    EXPECT_EQ(s->state.activeProfile.limitCalo, 2000);
    // The norm follows from the limit: a limit of 0 gave 0 g in the test above, 2000 gives 150 g.
    EXPECT_DOUBLE_EQ(s->state.activeProfile.weightProto, 150);
    EXPECT_EQ(countRows(*s, QStringLiteral("select count(*) from profile")), 1);
}

TEST(CatalogueStore, LoadingADayCreatesItsNotesRowOnce) {
    TestSession s;
    s->state.currentDay = 19800;
    // Even for a day without entries the load has a side effect: it creates the day's notes row
    // and puts it into currentNotes.
    EXPECT_TRUE(s->store.loadDayEntries().isEmpty());
    EXPECT_EQ(s->state.currentNotes.day, 19800);
    s->store.loadDayEntries();
    EXPECT_EQ(countRows(*s, QStringLiteral("select count(*) from notes")), 1);
    const auto row = Sql::rawQuery(s->store.database(), QStringLiteral("select * from notes")).first();
    EXPECT_EQ(row.value(QStringLiteral("weight")).toDouble(), 0);
    EXPECT_EQ(row.value(QStringLiteral("note")).toString(), QString());
}

TEST(CatalogueStore, DayEntriesAreFoundByTheDayBoundAsTextAndOrderedBySlotAndName) {
    TestSession s;
    s->state.currentDay = 19800;
    s->state.activeListMode = 1;
    // Saved out of order on purpose. The last argument is the slot: Каша has 0 and comes first,
    // Борщ and Суп share 2 and are then ordered by name.
    for (const Eat& eat : {makeEat(QStringLiteral("Суп"), 300, 2, 1, 5, 40, 2),
                           makeEat(QStringLiteral("Каша"), 200, 3, 2, 20, 110, 0),
                           makeEat(QStringLiteral("Борщ"), 250, 2, 2, 6, 50, 2)}) {
        Eat entry = eat;
        entry.day = 19800;
        s->store.saveEntry(entry);
    }
    // An entry of the next day; without the filter by day the load would return four entries
    // instead of three.
    Eat otherDay = makeEat(QStringLiteral("Чай"), 200, 0, 0, 0, 1);
    otherDay.day = 19801;
    s->store.saveEntry(otherDay);

    const QList<Eat> entries = s->store.loadDayEntries();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].name, QStringLiteral("Каша"));
    EXPECT_EQ(entries[1].name, QStringLiteral("Борщ"));
    EXPECT_EQ(entries[2].name, QStringLiteral("Суп"));
    const auto stored =
        Sql::rawQuery(s->store.database(), QStringLiteral("select typeof(day) as t from eat limit 1"));
    // SQLite converts text to a number when it is stored in, or compared with, a column of integer
    // affinity, so a day bound as the text 19800 still meets the integer 19800.
    EXPECT_EQ(stored.first().value(QStringLiteral("t")).toString(), QStringLiteral("integer"));
}

TEST(CatalogueStore, SavingAnEntryWithAnIdReplacesThatRow) {
    TestSession s;
    s->state.currentDay = 19800;
    s->state.activeListMode = 1;
    Eat eat = makeEat(QStringLiteral("Творог 5%"), 150, 17.2, 5, 1.8, 121, 0);
    eat.day = 19800;
    s->store.saveEntry(eat);
    // The saved object has no id; it is known only after reading the row back.
    Eat stored = s->store.loadDayEntries().first();
    ASSERT_TRUE(stored.id.has_value());
    stored.weight = 200;
    // With the id set this must replace the row. An insert would leave two rows, one of 150 g and
    // one of 200 g.
    s->store.saveEntry(stored);
    const QList<Eat> entries = s->store.loadDayEntries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().weight, 200);
    EXPECT_EQ(entries.first().id, stored.id);
}

TEST(CatalogueStore, ListModeRoutesEntriesToTheirTables) {
    TestSession s;
    // Mode 3 is absent because it keeps its entries in the Buffer, not in a table.
    const struct {
        int mode;
        const char* table;
    } routes[] = {{1, "eat"}, {2, "eat2"}, {4, "eat4"}};
    for (const auto& route : routes) {
        s->state.activeListMode = route.mode;
        Eat eat = makeEat(QStringLiteral("Рис"), 100, 7, 1, 74, 330);
        eat.day = 5;
        s->store.saveEntry(eat);
        const QString table = QString::fromLatin1(route.table);
        EXPECT_EQ(CatalogueStore::entryTable(route.mode), table);
        const auto rows = Sql::query(s->store.database(), table);
        ASSERT_EQ(rows.size(), 1) << route.table;
        // deleteEntry takes the table from activeListMode too, so the mode must still be the one
        // the row was saved under.
        s->store.deleteEntry(rows.first().value(QStringLiteral("id")).toLongLong());
        EXPECT_TRUE(Sql::query(s->store.database(), table).isEmpty()) << route.table;
    }
}

TEST(CatalogueStore, BufferModeAppendsReplacesAndRemovesByPosition) {
    TestSession s;
    s->state.activeListMode = 3;
    s->store.saveEntry(makeEat(QStringLiteral("A"), 100, 1, 1, 1, 10));
    s->store.saveEntry(makeEat(QStringLiteral("B"), 100, 1, 1, 1, 20));
    s->store.saveEntry(makeEat(QStringLiteral("C"), 100, 1, 1, 1, 30));
    ASSERT_EQ(s->state.bufferEntries.size(), 3);
    EXPECT_EQ(s->state.bufferEntries.last().name, QStringLiteral("C"));

    Eat edited = makeEat(QStringLiteral("B2"), 50, 1, 1, 1, 20);
    // In Buffer mode the id is a position counted from 0, so 1 replaces B. Entries without an id
    // are appended, as the three above.
    edited.id = 1;
    s->store.saveEntry(edited);
    EXPECT_EQ(s->state.bufferEntries[1].name, QStringLiteral("B2"));
    EXPECT_EQ(s->state.bufferEntries.size(), 3);

    // Removing position 0 shifts the rest down: B2 moves from 1 to 0, and positions remembered
    // from before no longer fit.
    s->store.deleteEntry(0);
    ASSERT_EQ(s->state.bufferEntries.size(), 2);
    EXPECT_EQ(s->state.bufferEntries[0].name, QStringLiteral("B2"));
    EXPECT_THROW(s->store.deleteEntry(5), std::out_of_range);
    EXPECT_FALSE(s->database.isOpen()); // the Buffer never touches the file
}

TEST(CatalogueStore, NotesWeightAndNoteAreStoredForTheDay) {
    TestSession s;
    s->state.currentDay = 19800;
    // This load creates the notes row that the two updates change; each of them reports one
    // changed row.
    s->store.loadDayEntries();
    EXPECT_EQ(s->store.updateNotesWeight(72.5), 1);
    EXPECT_EQ(s->store.updateNotesNote(QStringLiteral("Бег 5 км")), 1);
    const Notes notes = s->store.loadNotes();
    EXPECT_EQ(notes.weight, 72.5); // bound as text, read back as a number
    EXPECT_EQ(notes.note, QStringLiteral("Бег 5 км"));
    const auto type =
        Sql::rawQuery(s->store.database(), QStringLiteral("select typeof(weight) as t from notes"));
    EXPECT_EQ(type.first().value(QStringLiteral("t")).toString(), QStringLiteral("real"));
}

TEST(CatalogueStore, DeletingADayKeepsItsNotes) {
    TestSession s;
    s->state.currentDay = 19800;
    s->state.activeListMode = 1;
    s->store.loadDayEntries();
    s->store.updateNotesWeight(80);
    Eat eat = makeEat(QStringLiteral("Хлеб"), 50, 8, 1, 48, 240);
    eat.day = 19800;
    s->store.saveEntry(eat);
    // The same entry without an id gives a second row, so the deletion below has to remove more
    // than one.
    s->store.saveEntry(eat);
    s->store.deleteDayEntries(19800);
    // Had the deletion taken the notes too, this load would create a new row with weight 0 and the
    // check for 80 would fail.
    EXPECT_TRUE(s->store.loadDayEntries().isEmpty());
    EXPECT_EQ(s->state.currentNotes.weight, 80);
}

TEST(CatalogueStore, ANewEntryGetsAFreshId) {
    TestSession s;
    s->state.activeListMode = 1;
    Eat eat = makeEat(QStringLiteral("Кефир 1%"), 200, 3, 1, 4, 40);
    s->store.saveEntry(eat);
    s->store.saveEntry(eat);
    // Read from the table itself and not by day, because the entry was given no day here.
    const auto rows = Sql::query(s->store.database(), QStringLiteral("eat"), {}, {}, QStringLiteral("id"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_NE(rows[0].value(QStringLiteral("id")), rows[1].value(QStringLiteral("id")));
}

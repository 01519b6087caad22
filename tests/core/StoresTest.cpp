/*
 * Checks the profile, day, ration, recipe and product stores against a test database, and the
 * buffer operations against a plain list in memory. The store tests build their own TestDatabase,
 * change it through the stores or by raw SQL, and read it back both ways, so that row counts,
 * storage types and ids are compared with what the stores return. The last two tests build their
 * expected lists from general SQL reads and compare the stores' own list reading with them. Order
 * matters inside a test: a day has to be loaded before its notes can be updated, and an id has to
 * be read back before a row can be replaced or deleted.
 */
#include "TestSupport.h"
#include "core/app/NameCap.h"
#include "core/buffer/BufferOperations.h"
#include "core/profile/ProfileUpdate.h"
#include "core/store/DamagedValues.h"
#include "core/store/SqlAccess.h"

#include <gtest/gtest.h>

namespace {

// Takes the first column of the first row, whatever its name, so the SQL has to return at least
// one row. A `select count(*)` without grouping does so even for an empty table.
int storedRows(TestDatabase& s, const QString& sql) {
    return Sql::rawQuery(s.database.connection(), sql).first().columns().front().second.toInt();
}

} // namespace

TEST(ProfileStore, LoadProfileCreatesTheDefaultProfileOnce) {
    TestDatabase s;
    const Profile profile = ProfileUpdate::load(s->stores.profile);
    // An assertion that ends the test, because the id is dereferenced below.
    ASSERT_TRUE(profile.id.has_value());
    EXPECT_EQ(profile.name, QStringLiteral("user"));
    EXPECT_EQ(profile.age, 30);
    EXPECT_EQ(profile.limitCalo, 0);
    EXPECT_EQ(profile.weightProto, 0); // limit 0 gives norms of 0 g
    const auto rows = Sql::rawQuery(s->database.connection(), QStringLiteral("select * from profile"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(QStringLiteral("id")).toLongLong(), *profile.id);

    // The second load has to find the row the first one made; a second insert would raise the
    // count to 2.
    ProfileUpdate::load(s->stores.profile);
    EXPECT_EQ(storedRows(s, QStringLiteral("select count(*) from profile")), 1);
}

TEST(ProfileStore, SavedProfileIsReadBackAndRecomputed) {
    TestDatabase s;
    Profile changed = ProfileUpdate::load(s->stores.profile);
    // With `autoCalo` at 0 the limit set by hand survives the load below: 2000 comes back as 2000.
    changed.autoCalo = 0;
    changed.limitCalo = 2000;
    s->stores.profile.saveProfile(changed);
    // `changed` still carries the norm worked out for the old limit when it is saved, so the plain
    // store read does not give 150 yet. The figure appears after `ProfileUpdate::load`, which
    // recomputes from the limit of 2000.
    EXPECT_NE(s->stores.profile.loadProfile().weightProto, 150); // the store computes nothing
    const Profile active = ProfileUpdate::load(s->stores.profile);
    EXPECT_EQ(active.id, changed.id);
    EXPECT_EQ(active.limitCalo, 2000);
    // The norm is a computed double, so it is compared with a tolerance of a few units in the last
    // place, not bit for bit.
    EXPECT_DOUBLE_EQ(active.weightProto, 150);
    EXPECT_EQ(storedRows(s, QStringLiteral("select count(*) from profile")), 1);
}

TEST(DayStore, LoadingADayCreatesItsNotesRowOnce) {
    TestDatabase s;
    const DayEntries day = s->stores.day.loadDayEntries(19800);
    EXPECT_TRUE(day.entries.isEmpty());
    EXPECT_EQ(day.notes.day, 19800);
    s->stores.day.loadDayEntries(19800);
    EXPECT_EQ(storedRows(s, QStringLiteral("select count(*) from notes")), 1);
    const auto row = Sql::rawQuery(s->database.connection(), QStringLiteral("select * from notes")).first();
    EXPECT_EQ(row.value(QStringLiteral("weight")).toDouble(), 0);
    // A null QString and an empty one compare equal, so this holds for either kind of missing
    // note.
    EXPECT_EQ(row.value(QStringLiteral("note")).toString(), QString());
}

// The last argument of `makeEat` is the slot. The foods are saved as Суп (2), Каша (0), Борщ (2)
// and have to come back as Каша, Борщ, Суп: slot 0 goes first although its name sorts after Борщ,
// and the name decides within slot 2.
TEST(DayStore, DayEntriesAreFoundByTheDayBoundAsTextAndOrderedBySlotAndName) {
    TestDatabase s;
    for (const Eat& eat : {makeEat(QStringLiteral("Суп"), 300, 2, 1, 5, 40, 2),
                           makeEat(QStringLiteral("Каша"), 200, 3, 2, 20, 110, 0),
                           makeEat(QStringLiteral("Борщ"), 250, 2, 2, 6, 50, 2)}) {
        // The elements of a braced list are const, so the day is set on a copy.
        Eat entry = eat;
        entry.day = 19800;
        s->stores.saveEntry(ListMode::Day, entry);
    }
    // An entry of the next day, which the load of 19800 must leave out.
    Eat otherDay = makeEat(QStringLiteral("Чай"), 200, 0, 0, 0, 1);
    otherDay.day = 19801;
    s->stores.saveEntry(ListMode::Day, otherDay);

    const QList<Eat> entries = s->stores.day.loadDayEntries(19800).entries;
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].name, QStringLiteral("Каша"));
    EXPECT_EQ(entries[1].name, QStringLiteral("Борщ"));
    EXPECT_EQ(entries[2].name, QStringLiteral("Суп"));
    // `typeof` tells how SQLite stored the value itself, not how the column was declared. A day
    // kept as text would give "text" here.
    const auto stored =
        Sql::rawQuery(s->database.connection(), QStringLiteral("select typeof(day) as t from eat limit 1"));
    EXPECT_EQ(stored.first().value(QStringLiteral("t")).toString(), QStringLiteral("integer"));
}

TEST(DayStore, SavingAnEntryWithAnIdReplacesThatRow) {
    TestDatabase s;
    Eat eat = makeEat(QStringLiteral("Творог 5%"), 150, 17.2, 5, 1.8, 121, 0);
    eat.day = 19800;
    s->stores.saveEntry(ListMode::Day, eat);
    Eat stored = s->stores.day.loadDayEntries(19800).entries.first();
    // The first save had no id and made a new row. The id read back is what turns the second save
    // into a replacement.
    ASSERT_TRUE(stored.id.has_value());
    stored.weight = 200;
    s->stores.saveEntry(ListMode::Day, stored);
    const QList<Eat> entries = s->stores.day.loadDayEntries(19800).entries;
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().weight, 200);
    // One row with the same id shows that the row was replaced in place, neither added beside the
    // old one nor stored under a new id.
    EXPECT_EQ(entries.first().id, stored.id);
}

TEST(Stores, ListModeRoutesEntriesToTheirTables) {
    TestDatabase s;
    const struct {
        ListMode mode;
        const char* table;
    } routes[] = {{ListMode::Day, "eat"}, {ListMode::Ration, "eat2"}, {ListMode::Recipe, "eat4"}};
    for (const auto& route : routes) {
        Eat eat = makeEat(QStringLiteral("Рис"), 100, 7, 1, 74, 330);
        // One value serves all three tables. In a ration's entries this field holds the id of the
        // ration, not a date, as the copied ration further down shows.
        eat.day = 5;
        s->stores.saveEntry(route.mode, eat);
        const QString table = QString::fromLatin1(route.table);
        EXPECT_EQ(entryTable(route.mode), table);
        EXPECT_EQ(static_cast<int>(route.mode) == 1
                      ? QStringLiteral("eat")
                      : QStringLiteral("eat%1").arg(static_cast<int>(route.mode)),
                  table); // the values are the table suffixes
        const auto rows = Sql::query(s->database.connection(), table);
        // The other modes' rows are not in this table, so a single row shows that the save went to
        // the right place. It also guards `rows.first()` below.
        ASSERT_EQ(rows.size(), 1) << route.table;
        s->stores.deleteEntry(route.mode, rows.first().value(QStringLiteral("id")).toLongLong());
        EXPECT_TRUE(Sql::query(s->database.connection(), table).isEmpty()) << route.table;
    }
    // The buffer has no table, so both the save and the table lookup have to refuse this mode.
    EXPECT_THROW(s->stores.saveEntry(ListMode::Buffer, Eat{}), std::invalid_argument);
    EXPECT_THROW(entryTable(ListMode::Buffer), std::invalid_argument);
}

// In the buffer an entry's id is its position in the list. An entry without an id is appended; one
// with an id replaces what stands at that index.
TEST(Buffer, SaveAppendsOrReplacesAndDeleteRemovesByPosition) {
    QList<Eat> buffer;
    Buffer::saveEntry(buffer, makeEat(QStringLiteral("A"), 100, 1, 1, 1, 10));
    Buffer::saveEntry(buffer, makeEat(QStringLiteral("B"), 100, 1, 1, 1, 20));
    Buffer::saveEntry(buffer, makeEat(QStringLiteral("C"), 100, 1, 1, 1, 30));
    ASSERT_EQ(buffer.size(), 3);
    EXPECT_EQ(buffer.last().name, QStringLiteral("C"));

    Eat edited = makeEat(QStringLiteral("B2"), 50, 1, 1, 1, 20);
    // Index 1 is the second entry, so "B" becomes "B2" and the size stays 3.
    edited.id = 1;
    Buffer::saveEntry(buffer, edited);
    EXPECT_EQ(buffer[1].name, QStringLiteral("B2"));
    EXPECT_EQ(buffer.size(), 3);

    // Removing index 0 from A, B2, C moves the others down, so B2 is now at 0 and C at 1.
    // Positions kept from before a delete no longer point to the same entries.
    Buffer::deleteEntry(buffer, 0);
    ASSERT_EQ(buffer.size(), 2);
    EXPECT_EQ(buffer[0].name, QStringLiteral("B2"));
    EXPECT_THROW(Buffer::deleteEntry(buffer, 5), std::out_of_range);
    // With two entries left, 2 is one past the last index. It has to throw and not be taken as an
    // append.
    edited.id = 2;
    EXPECT_THROW(Buffer::saveEntry(buffer, edited), std::out_of_range);
}

TEST(DayStore, NotesWeightAndNoteAreStoredForTheDay) {
    TestDatabase s;
    // The load makes the notes row of the day. The updates change existing rows and return how
    // many they changed, which is why day 19801, never loaded here, gives 0.
    s->stores.day.loadDayEntries(19800);
    EXPECT_EQ(s->stores.day.updateNotesWeight(19800, 72.5), 1);
    EXPECT_EQ(s->stores.day.updateNotesNote(19800, QStringLiteral("Бег 5 км")), 1);
    EXPECT_EQ(s->stores.day.updateNotesNote(19801, QStringLiteral("другой день")), 0);
    const Notes notes = s->stores.day.loadNotes(19800);
    EXPECT_EQ(notes.weight, 72.5); // bound as text, read back as a number
    EXPECT_EQ(notes.note, QStringLiteral("Бег 5 км"));
    const auto type =
        Sql::rawQuery(s->database.connection(), QStringLiteral("select typeof(weight) as t from notes"));
    EXPECT_EQ(type.first().value(QStringLiteral("t")).toString(), QStringLiteral("real"));
}

TEST(DayStore, DeletingADayKeepsItsNotes) {
    TestDatabase s;
    s->stores.day.loadDayEntries(19800);
    s->stores.day.updateNotesWeight(19800, 80);
    Eat eat = makeEat(QStringLiteral("Хлеб"), 50, 8, 1, 48, 240);
    eat.day = 19800;
    s->stores.day.saveEntry(eat);
    // Saved twice without an id, the entry makes two rows, so the delete has to clear more than
    // one.
    s->stores.day.saveEntry(eat);
    s->stores.day.deleteDayEntries(19800);
    const DayEntries day = s->stores.day.loadDayEntries(19800);
    EXPECT_TRUE(day.entries.isEmpty());
    // Loading a day makes a notes row with weight 0 when there is none, so 80 shows that the old
    // row survived and was not made anew.
    EXPECT_EQ(day.notes.weight, 80);
}

TEST(Stores, ANewEntryGetsAFreshId) {
    TestDatabase s;
    Eat eat = makeEat(QStringLiteral("Кефир 1%"), 200, 3, 1, 4, 40);
    s->stores.saveEntry(ListMode::Day, eat);
    s->stores.saveEntry(ListMode::Day, eat);
    const auto rows =
        Sql::query(s->database.connection(), QStringLiteral("eat"), {}, {}, QStringLiteral("id"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_NE(rows[0].value(QStringLiteral("id")), rows[1].value(QStringLiteral("id")));
}

TEST(Stores, RationsAndRecipesKeepHeaderAndEntriesTogether) {
    TestDatabase s;
    // Listed with slot 2 before slot 0, so that reading them back in slot order differs from the
    // order of insertion.
    const QList<Eat> entries = {makeEat(QStringLiteral("Суп"), 300, 2, 1, 5, 40, 2),
                                makeEat(QStringLiteral("Каша"), 200, 3, 2, 20, 110, 0)};
    TemplateName ration;
    ration.name = QStringLiteral("Будни");
    const std::int64_t first = s->stores.rations.createRation(ration, entries);
    const std::int64_t copy = s->stores.rations.copyRation(first, QStringLiteral("Выходные"));
    EXPECT_NE(first, copy);
    // Renamed after the copy was made: the copy has to keep its own name, and the list order
    // follows the new one.
    s->stores.rations.renameRation(first, QStringLiteral("Рабочие дни"));
    const QList<TemplateName> rations = s->stores.rations.loadRations();
    ASSERT_EQ(rations.size(), 2);
    EXPECT_EQ(rations[0].name, QStringLiteral("Выходные")); // by name
    EXPECT_EQ(rations[1].name, QStringLiteral("Рабочие дни"));
    const QList<Eat> copied = s->stores.rations.loadEntries(copy);
    ASSERT_EQ(copied.size(), 2);
    EXPECT_EQ(copied[0].name, QStringLiteral("Каша"));
    // A ration's entries carry the id of their header in `day`, and a copy's entries have to point
    // to the copy.
    EXPECT_EQ(copied[0].day, copy);
    s->stores.rations.deleteRation(first);
    EXPECT_TRUE(s->stores.rations.loadEntries(first).isEmpty());
    EXPECT_EQ(s->stores.rations.loadRations().size(), 1);
    // The copy owns rows of its own, so deleting the original with its entries leaves both of the
    // copy's in place.
    EXPECT_EQ(s->stores.rations.loadEntries(copy).size(), 2);

    Name4 recipe;
    recipe.name = QStringLiteral("Борщ");
    recipe.weight = 450;
    const std::int64_t borsch = s->stores.recipes.createRecipe(recipe, entries);
    const std::int64_t second = s->stores.recipes.copyRecipe(borsch, QStringLiteral("Борщ постный"));
    s->stores.recipes.renameRecipe(borsch, QStringLiteral("Борщ красный"));
    EXPECT_EQ(s->stores.recipes.loadRecipe(borsch)->name, QStringLiteral("Борщ красный"));
    EXPECT_EQ(s->stores.recipes.loadRecipe(second)->weight, 450);
    EXPECT_EQ(s->stores.recipes.loadEntries(second).size(), 2);
    s->stores.recipes.deleteRecipe(borsch);
    EXPECT_FALSE(s->stores.recipes.loadRecipe(borsch).has_value());
    EXPECT_TRUE(s->stores.recipes.loadEntries(borsch).isEmpty());
    // The recipe was deleted above. Copying a missing one has to throw, not make an empty recipe.
    EXPECT_THROW(s->stores.recipes.copyRecipe(borsch, QStringLiteral("x")), std::out_of_range);
}

TEST(Stores, AFailedTransactionLeavesNothingBehind) {
    TestDatabase s;
    Connection& db = s->database.connection();
    const int before = storedRows(s, QStringLiteral("select count(*) from food2"));
    EXPECT_THROW(Sql::transaction(db,
                                  [&] {
                                      Sql::rawUpdate(
                                          db, QStringLiteral("insert into food2 (name) values ('Сырники')"));
                                      // Thrown after the insert has run, so the unchanged count
                                      // below comes from a rollback. The exception also has to
                                      // pass out of `transaction` to the caller.
                                      throw std::logic_error("second statement failed");
                                  }),
                 std::logic_error);
    EXPECT_EQ(storedRows(s, QStringLiteral("select count(*) from food2")), before);
    // Writing again on the same connection shows that the failed transaction is no longer open.
    // Both foods are given 0 as their first value, yet must come back with different ids.
    s->stores.products.insertProducts(ProductStore::Table::Own,
                                      {Food{0, QStringLiteral("Сырники"), 15, 9, 18, 220},
                                       Food{0, QStringLiteral("Блины"), 6, 12, 26, 233}});
    const QList<Food> own = s->stores.products.loadProducts(ProductStore::Table::Own);
    ASSERT_EQ(own.size(), before + 2);
    EXPECT_NE(own[0].id, own[1].id);
}

// The lists of rations and recipes are read column by column; a row of unexpected values
// (another program's) goes the records' general way. Both give what the general reading of every
// row gives, in the same order, and a damaged row is told.
TEST(Stores, RationAndRecipeListsReadEveryKindOfRowAsTheGeneralReadingDoes) {
    TestDatabase s;
    Connection& db = s->database.connection();
    // Twenty characters over the cap, to take the reading of names past their longest allowed
    // length.
    const QString longName(NameCap::longest + 20, u'ы');
    Sql::transaction(db, [&] {
        const QVariantList rations[] = {
            {QStringLiteral("Будни"), QStringLiteral("1850"), QStringLiteral("25-30-45")},
            {QVariant(), QVariant(), QVariant()},                            // nulls
            {1234, 1500.5, QStringLiteral("x")},                             // numbers in text columns
            {QByteArray("Сырой"), QStringLiteral("0"), QByteArray("1-2-3")}, // blobs
            {longName, QStringLiteral("1"), QStringLiteral("1-1-1")},
            {QStringLiteral("Ёлка"), QStringLiteral(""), QStringLiteral(" ")},
        };
        for (const QVariantList& row : rations)
            Sql::rawUpdate(db, QStringLiteral("insert into name2 (name, calo, ratio) values (?, ?, ?)"), row);
        const QVariantList recipes[] = {
            {QStringLiteral("Борщ"), QStringLiteral("Варить"), 300, 1.5, 2, 3, 52.4},
            {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
            {QStringLiteral("Каша"), 7, QStringLiteral("много"), 1, 1, 1e300, -1e300},
            {QByteArray("Суп"), QByteArray("x"), 100, 1, 1, 1, 1},
            {longName, QStringLiteral(" "), 100, 1, 1, 1, 1},
        };
        for (const QVariantList& row : recipes)
            Sql::rawUpdate(
                db,
                QStringLiteral("insert into name4 (name, \"desc\", weight, prote, fat, carb, calo) "
                               "values (?, ?, ?, ?, ?, ?, ?)"),
                row);
    });
    // Column affinity made numbers of some texts above: the rows are as another program left them.
    Sql::rawUpdate(db, QStringLiteral("update name4 set weight = 'тяжёлый' where name = 'Каша'"));

    // Cleared before each of the two readings, so that both start with nothing told and their
    // reports can be compared.
    DamagedValues::forget();
    QList<TemplateName> generalRations;
    for (const RowMap& row : Sql::query(db, QStringLiteral("name2"), {}, {}, QStringLiteral("name")))
        generalRations.append(TemplateName::fromRow(row));
    QList<Name4> generalRecipes;
    for (const RowMap& row : Sql::query(db, QStringLiteral("name4"), {}, {}, QStringLiteral("name")))
        generalRecipes.append(Name4::fromRow(row));
    const QStringList toldGenerally = DamagedValues::takeNew();
    // Without this, two empty reports would compare equal below and prove nothing.
    ASSERT_FALSE(toldGenerally.isEmpty());

    DamagedValues::forget();
    EXPECT_EQ(s->stores.rations.loadRations(), generalRations);
    EXPECT_EQ(s->stores.recipes.loadRecipes(), generalRecipes);
    EXPECT_EQ(DamagedValues::takeNew(), toldGenerally);
}

// The lists are ordered in memory, the names compared several code units at a time: through any
// run of inserts, renames, deletes and other changes they stay in SQLite's own order of the
// names (equal names by id), with every value as stored, also across a row without a name, which
// SQLite orders before all others.
TEST(Stores, RationAndRecipeListsKeepTheNameOrderOfSqliteThroughChanges) {
    TestDatabase s;
    Connection& db = s->database.connection();
    // The names include pairs that sort differently by UTF-16 code units and by UTF-8 bytes.
    // U+1F382 is the pair D83C DF82, below E000 and FF21 as units, while its first UTF-8 byte F0
    // is above their EE and EF. The "Рацион 00012, " names first differ after 14 equal units, and
    // "Борщ " extends "Борщ" by one space.
    const QStringList names = {QStringLiteral("Борщ"),
                               QStringLiteral("борщ"),
                               QStringLiteral("Ёжик"),
                               QStringLiteral("Ежевика"),
                               QStringLiteral("ежевика"),
                               QStringLiteral("Apple"),
                               QStringLiteral("apple"),
                               QString(),
                               QStringLiteral(" "),
                               QStringLiteral("Борщ "),
                               QStringLiteral("\U0001F382 торт"),
                               QStringLiteral("\uE000 знак"),
                               QStringLiteral("\uFF21 широкая"),
                               QStringLiteral("Я"),
                               QStringLiteral("Рацион 00012, зимний"),
                               QStringLiteral("Рацион 00012, \U0001F382"),
                               QStringLiteral("Рацион 00012, \uFF21"),
                               QStringLiteral("Рацион 00021")};
    // A fixed seed makes each run take the same steps, so a failure can be repeated.
    std::uint32_t seed = 12345;
    const auto next = [&seed](int below) {
        seed = seed * 1103515245u + 12345u;
        // The high bits are used because the low bits of such a generator repeat quickly; the
        // unsigned arithmetic wraps by definition. The result lies in 0 to `below` - 1, and
        // `below` must be positive. The first draw gives 54236, and 54236 % 18 = 2 picks "Ёжик".
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(below));
    };
    const auto expectSqlOrder = [&](const char* when) {
        QList<TemplateName> rations;
        for (const RowMap& row : Sql::rawQuery(db, QStringLiteral("select * from name2 order by name, id")))
            rations.append(TemplateName::fromRow(row));
        // A failed ASSERT returns from this lambda alone: the recipes go unchecked this time, but
        // the loop in the test goes on.
        ASSERT_EQ(s->stores.rations.loadRations(), rations) << when;
        QList<Name4> recipes;
        for (const RowMap& row : Sql::rawQuery(db, QStringLiteral("select * from name4 order by name, id")))
            recipes.append(Name4::fromRow(row));
        ASSERT_EQ(s->stores.recipes.loadRecipes(), recipes) << when;
    };
    for (int step = 0; step < 400; ++step) {
        const QString name = names.at(next(static_cast<int>(names.size())));
        const QString value = QString::number(next(2000));
        for (const char* table : {"name2", "name4"}) {
            const QString t = QString::fromLatin1(table);
            const QString valueColumn = t == u"name2" ? QStringLiteral("calo") : QStringLiteral("\"desc\"");
            const QList<RowMap> ids = Sql::rawQuery(db, QStringLiteral("select id from %1").arg(t));
            // -1 stands in when the table is empty; it goes unused, since a table with fewer than
            // five rows gets an insert.
            const QVariant someId =
                ids.isEmpty() ? QVariant(-1)
                              : ids.at(next(static_cast<int>(ids.size()))).value(QStringLiteral("id"));
            // From five rows on, two draws in five insert and one each renames, changes a value or
            // deletes, so the tables tend to grow while every kind of change keeps occurring.
            switch (ids.size() < 5 ? 0 : next(5)) {
            case 0:
            case 1:
                Sql::rawUpdate(db,
                               QStringLiteral("insert into %1 (name, %2) values (?, ?)").arg(t, valueColumn),
                               {name, value});
                break;
            case 2:
                Sql::rawUpdate(db, QStringLiteral("update %1 set name = ? where id = ?").arg(t),
                               {name, someId});
                break;
            case 3:
                Sql::rawUpdate(db, QStringLiteral("update %1 set %2 = ? where id = ?").arg(t, valueColumn),
                               {value, someId});
                break;
            default:
                Sql::rawUpdate(db, QStringLiteral("delete from %1 where id = ?").arg(t), {someId});
            }
        }
        // A null name is written by SQL directly and removed at step 260, so the checks from step
        // 203 to step 259 can meet it at the head of the list.
        if (step == 200)
            Sql::rawUpdate(db, QStringLiteral("insert into name2 (name, calo) values (null, '1')"));
        if (step == 260)
            Sql::rawUpdate(db, QStringLiteral("delete from name2 where name is null"));
        // Checking at every seventh step lets several changes gather between two reads, so the
        // lists have to take them in together.
        if (step % 7 == 0)
            expectSqlOrder("after a few changes");
    }
    // Step 399 is a multiple of 7 and has just been checked, so this call reads the lists again
    // with no change in between.
    expectSqlOrder("at the end");
}

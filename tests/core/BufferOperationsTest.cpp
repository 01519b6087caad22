#include "core/buffer/BufferOperations.h"

#include "TestSupport.h"
#include "core/app/AppSession.h"
#include "core/nutrition/EntryListModel.h"
#include "core/store/SqlAccess.h"

#include <gtest/gtest.h>

namespace {

QStringList names(const QList<Eat>& entries) {
    QStringList list;
    for (const Eat& entry : entries)
        list.append(entry.name);
    return list;
}

// The Buffer page's way of showing the Buffer: sort, renumber, build the model.
EntryListModel bufferModel(AppState& state) {
    Buffer::sortBuffer(state);
    EntryListModel model(3);
    model.setEntries(state.bufferEntries);
    return model;
}

} // namespace

TEST(Buffer, SortOrdersBySlotThenCodeUnitsAndRenumbers) {
    AppState state;
    state.bufferEntries = {makeEat(QStringLiteral("яблоко"), 100, 0, 0, 10, 50, 2),
                           makeEat(QStringLiteral("Яйцо"), 50, 13, 11, 1, 157, 2),
                           makeEat(QStringLiteral("ёж"), 10, 1, 1, 1, 10, 2),
                           makeEat(QStringLiteral("Tea"), 200, 0, 0, 0, 1, 2),
                           makeEat(QStringLiteral("Ужин"), 300, 1, 1, 1, 90, 4),
                           makeEat(QStringLiteral("Хлеб"), 30, 8, 1, 48, 240, 0)};
    for (Eat& entry : state.bufferEntries)
        entry.id = 99;
    Buffer::sortBuffer(state);
    // Latin before Cyrillic, capitals before small letters, ё (U+0451) after я (U+044F).
    EXPECT_EQ(names(state.bufferEntries),
              (QStringList{QStringLiteral("Хлеб"), QStringLiteral("Tea"), QStringLiteral("Яйцо"),
                           QStringLiteral("яблоко"), QStringLiteral("ёж"), QStringLiteral("Ужин")}));
    for (qsizetype i = 0; i < state.bufferEntries.size(); ++i)
        EXPECT_EQ(state.bufferEntries[i].id, i);
}

TEST(Buffer, CopyAllStopsAtFiftyTakingTheFirstInSlotOrder) {
    QList<Eat> day;
    for (int i = 0; i < 60; ++i) // offered from the last slot to the first
        day.append(
            makeEat(QStringLiteral("e%1").arg(i, 2, 10, QLatin1Char('0')), 100, 1, 1, 1, 10, 4 - i / 12));
    EntryListModel model(1);
    model.setEntries(day);

    AppState state;
    EXPECT_EQ(Buffer::copyAllToBuffer(state, model), 50);
    ASSERT_EQ(state.bufferEntries.size(), 50);
    EXPECT_EQ(state.bufferEntries.first().name, QStringLiteral("e48")); // slot 0 comes first
    EXPECT_EQ(state.bufferEntries.first().clock, 0);
    EXPECT_EQ(state.bufferEntries.last().clock, 4);
    EXPECT_EQ(state.bufferEntries.last().name, QStringLiteral("e01"));

    // A Buffer near the limit takes only what fits; a full one takes nothing.
    state.bufferEntries.resize(47);
    EXPECT_EQ(Buffer::copyAllToBuffer(state, model), 3);
    EXPECT_EQ(Buffer::copyAllToBuffer(state, model), 0);
    EXPECT_EQ(state.bufferEntries.size(), 50);
}

TEST(Buffer, CopyMarkedAndAppendHaveNoLimitAndKeepOrder) {
    AppState state;
    for (int i = 0; i < 55; ++i)
        state.bufferEntries.append(makeEat(QStringLiteral("b"), 100, 1, 1, 1, 10));
    EntryListModel model(2);
    Eat soup = makeEat(QStringLiteral("Суп"), 300, 2, 1, 5, 40, 2);
    soup.id = 7;
    soup.day = 3;
    model.setEntries({soup, makeEat(QStringLiteral("Каша"), 200, 3, 2, 20, 110, 0),
                      makeEat(QStringLiteral("Чай"), 200, 0, 0, 0, 1, 1)});
    model.setSelected(2, 0, true);
    model.setSelected(0, 0, true);
    Buffer::copyMarkedToBuffer(state, model);
    ASSERT_EQ(state.bufferEntries.size(), 57);
    EXPECT_EQ(state.bufferEntries[55].name, QStringLiteral("Каша"));
    EXPECT_EQ(state.bufferEntries[56], soup); // every field copied, id and day included

    Buffer::appendToBuffer(state, {makeEat(QStringLiteral("x"), 1, 1, 1, 1, 1, 4),
                                   makeEat(QStringLiteral("y"), 1, 1, 1, 1, 1, 0)});
    EXPECT_EQ(names(state.bufferEntries.mid(57)), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
}

TEST(Buffer, TransferAndClear) {
    AppState state;
    state.transferEntries = {makeEat(QStringLiteral("old"), 1, 1, 1, 1, 1)};
    state.bufferEntries = {makeEat(QStringLiteral("b"), 1, 1, 1, 1, 1, 3),
                           makeEat(QStringLiteral("a"), 1, 1, 1, 1, 1)};
    EXPECT_EQ(Buffer::copyBufferToTransfer(state), 2);
    EXPECT_EQ(state.transferEntries, state.bufferEntries);

    Buffer::clearBuffer(state);
    EXPECT_TRUE(state.bufferEntries.isEmpty());
    EXPECT_EQ(state.transferEntries.size(), 2);
    for (bool stale : state.staleTabs)
        EXPECT_TRUE(stale);
}

TEST(Buffer, DeleteMarkedInBufferModeRemovesExactlyTheMarkedEntries) {
    TestSession s;
    AppState& state = s->state;
    state.bufferEntries = {
        makeEat(QStringLiteral("A"), 100, 1, 1, 1, 10, 0), makeEat(QStringLiteral("B"), 100, 1, 1, 1, 10, 0),
        makeEat(QStringLiteral("C"), 100, 1, 1, 1, 10, 2), makeEat(QStringLiteral("D"), 100, 1, 1, 1, 10, 2),
        makeEat(QStringLiteral("E"), 100, 1, 1, 1, 10, 4)};
    state.bufferEntries[2].day = -1; // any day: the marks decide, not the field
    EntryListModel model = bufferModel(state);
    model.setSelected(0, 1, true); // B
    model.setSelected(2, 1, true); // D
    EXPECT_EQ(Buffer::deleteMarkedEntries(state, s->store, model), 2);
    EXPECT_EQ(names(state.bufferEntries),
              (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("E")}));
    EXPECT_EQ(state.activeListMode, 1); // the Buffer is not a table: no routing
    EXPECT_FALSE(s->database.isOpen());

    // A model older than the Buffer: a mark whose record changed removes nothing.
    EntryListModel stale = bufferModel(state);
    stale.setSelected(4, 0, true); // E, at position 2
    state.bufferEntries[2].weight = 50;
    EXPECT_EQ(Buffer::deleteMarkedEntries(state, s->store, stale), 0);
    EXPECT_EQ(state.bufferEntries.size(), 3);
}

TEST(Buffer, DeleteMarkedInATableModeDeletesTheMarkedRows) {
    TestSession s;
    AppState& state = s->state;
    state.currentRationId = 4;
    state.activeListMode = 2;
    for (const Eat& eat : {makeEat(QStringLiteral("Каша"), 200, 3, 2, 20, 110, 0),
                           makeEat(QStringLiteral("Суп"), 300, 2, 1, 5, 40, 2),
                           makeEat(QStringLiteral("Борщ"), 250, 2, 2, 6, 50, 2),
                           makeEat(QStringLiteral("Кефир"), 200, 3, 1, 4, 40, 4)}) {
        Eat entry = eat;
        entry.day = 4;
        s->store.saveEntry(entry);
    }
    const auto load = [&] {
        QList<Eat> entries;
        for (const RowMap& row : Sql::query(s->store.database(), QStringLiteral("eat2"),
                                            QStringLiteral("day = ?"), {4}, QStringLiteral("clock,name")))
            entries.append(Eat::fromRow(row));
        return entries;
    };
    EntryListModel model(2);
    model.setEntries(load());
    model.setSelected(0, 0, true); // Каша
    model.setSelected(2, 1, true); // Суп
    state.activeListMode = 3;      // the Buffer tab was used last
    EXPECT_EQ(Buffer::deleteMarkedEntries(state, s->store, model), 2);
    EXPECT_EQ(state.activeListMode, 2);
    EXPECT_EQ(names(load()), (QStringList{QStringLiteral("Борщ"), QStringLiteral("Кефир")}));
    EXPECT_TRUE(state.bufferEntries.isEmpty());
}

TEST(BufferToDay, AddsCopiesAsNewRowsAndKeepsTheBuffer) {
    TestSession s;
    s->state.currentDay = 19800;
    Eat kept = makeEat(QStringLiteral("Суп"), 300, 2, 1, 5, 40, 2);
    kept.id = 0;
    kept.day = 7;
    s->state.bufferEntries = {kept, makeEat(QStringLiteral("Чай"), 200, 0, 0, 0, 1, 4)};
    Buffer::insertIntoDay(s->state, s->store);
    Buffer::insertIntoDay(s->state, s->store); // twice: two more rows each time, never a replacement
    const QList<Eat> day = s->store.loadDayEntries();
    ASSERT_EQ(day.size(), 4);
    EXPECT_EQ(day[0].clock, 2);
    EXPECT_EQ(day[0].day, 19800);
    EXPECT_EQ(day[3].name, QStringLiteral("Чай"));
    ASSERT_EQ(s->state.bufferEntries.size(), 2);
    EXPECT_FALSE(s->state.bufferEntries[0].id.has_value());
    EXPECT_EQ(s->state.bufferEntries[0].day, 19800);
}

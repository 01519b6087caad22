/*
 * Checks the operations on the Buffer, which here is a plain list of entries that the caller owns
 * and passes in. Sorting orders it by slot and name and makes each id equal to the position in the
 * list. Copying all stops at fifty entries, while appending has no limit. Marks are set on an
 * EntryListModel by slot and row within the slot, and the model's mode decides whether a deletion
 * works on the list or on a table of the stores. Copying into a day writes new rows through the
 * day store.
 */
#include "core/buffer/BufferOperations.h"

#include "TestSupport.h"
#include "core/nutrition/EntryListModel.h"
#include "core/store/SqlAccess.h"

#include <gtest/gtest.h>

namespace {

// The Buffer page's way of showing the Buffer: sort, renumber, build the model.
EntryListModel bufferModel(QList<Eat>& buffer) {
    // Sorting has to come before setEntries: it changes both the order and the ids, and a model
    // filled earlier would hold entries that no longer match the records in the list.
    Buffer::sortBuffer(buffer);
    EntryListModel model(ListMode::Buffer);
    model.setEntries(buffer);
    return model;
}

} // namespace

TEST(Buffer, SortOrdersBySlotThenCodeUnitsAndRenumbers) {
    QList<Eat> buffer = {makeEat(QStringLiteral("яблоко"), 100, 0, 0, 10, 50, 2),
                         makeEat(QStringLiteral("Яйцо"), 50, 13, 11, 1, 157, 2),
                         makeEat(QStringLiteral("ёж"), 10, 1, 1, 1, 10, 2),
                         makeEat(QStringLiteral("Tea"), 200, 0, 0, 0, 1, 2),
                         makeEat(QStringLiteral("Ужин"), 300, 1, 1, 1, 90, 4),
                         makeEat(QStringLiteral("Хлеб"), 30, 8, 1, 48, 240, 0)};
    // The same wrong id everywhere, so the loop at the end can pass only if sorting has numbered
    // the entries afresh from 0.
    for (Eat& entry : buffer)
        entry.id = 99;
    Buffer::sortBuffer(buffer);
    // Latin before Cyrillic, capitals before small letters, ё (U+0451) after я (U+044F).
    EXPECT_EQ(names(buffer),
              (QStringList{QStringLiteral("Хлеб"), QStringLiteral("Tea"), QStringLiteral("Яйцо"),
                           QStringLiteral("яблоко"), QStringLiteral("ёж"), QStringLiteral("Ужин")}));
    for (qsizetype i = 0; i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i].id, i);
}

TEST(Buffer, CopyAllStopsAtFiftyTakingTheFirstInSlotOrder) {
    QList<Eat> day;
    // Twelve entries per slot: e00 to e11 get slot 4 (4 - 0 / 12), and e48 to e59 get slot 0 (4 -
    // 48 / 12).
    for (int i = 0; i < 60; ++i) // offered from the last slot to the first
        day.append(
            makeEat(QStringLiteral("e%1").arg(i, 2, 10, QLatin1Char('0')), 100, 1, 1, 1, 10, 4 - i / 12));
    EntryListModel model(ListMode::Day);
    model.setEntries(day);

    QList<Eat> buffer;
    // The model hands over slot 0 first. Slots 0 to 3 supply 4 × 12 = 48 entries, so only two of
    // slot 4 still fit, e00 and e01, which makes e01 the last. Of 60 offered, 10 are left out.
    EXPECT_EQ(Buffer::copyAllToBuffer(buffer, model.entries()), (Buffer::Copied{50, 10}));
    ASSERT_EQ(buffer.size(), 50);
    EXPECT_EQ(buffer.first().name, QStringLiteral("e48")); // slot 0 comes first
    EXPECT_EQ(buffer.first().clock, 0);
    EXPECT_EQ(buffer.last().clock, 4);
    EXPECT_EQ(buffer.last().name, QStringLiteral("e01"));

    // A Buffer near the limit takes only what fits; a full one takes nothing.
    buffer.resize(47);
    // 47 entries leave room for 3 of the 60, so 57 stay out. The next call finds 50 and adds none.
    EXPECT_EQ(Buffer::copyAllToBuffer(buffer, model.entries()), (Buffer::Copied{3, 57}));
    EXPECT_EQ(Buffer::copyAllToBuffer(buffer, model.entries()), (Buffer::Copied{0, 60}));
    EXPECT_EQ(buffer.size(), 50);
}

TEST(Buffer, CopyMarkedAndAppendHaveNoLimitAndKeepOrder) {
    QList<Eat> buffer;
    // Starts above the fifty that copying all allows, so an append that applied that limit would
    // add nothing.
    for (int i = 0; i < 55; ++i)
        buffer.append(makeEat(QStringLiteral("b"), 100, 1, 1, 1, 10));
    EntryListModel model(ListMode::Ration);
    Eat soup = makeEat(QStringLiteral("Суп"), 300, 2, 1, 5, 40, 2);
    soup.id = 7;
    soup.day = 3;
    model.setEntries({soup, makeEat(QStringLiteral("Каша"), 200, 3, 2, 20, 110, 0),
                      makeEat(QStringLiteral("Чай"), 200, 0, 0, 0, 1, 1)});
    // The later slot is marked first. The selection still comes out in slot order, Каша of slot 0
    // before the soup of slot 2, so the order of marking has no effect.
    model.setSelected(2, 0, true);
    model.setSelected(0, 0, true);
    Buffer::appendToBuffer(buffer, model.selectedEntries());
    ASSERT_EQ(buffer.size(), 57);
    EXPECT_EQ(buffer[55].name, QStringLiteral("Каша"));
    EXPECT_EQ(buffer[56], soup); // every field copied, id and day included

    // Slot 4 is given before slot 0 and stays before it: appending does not sort.
    Buffer::appendToBuffer(buffer, {makeEat(QStringLiteral("x"), 1, 1, 1, 1, 1, 4),
                                    makeEat(QStringLiteral("y"), 1, 1, 1, 1, 1, 0)});
    EXPECT_EQ(names(buffer.mid(57)), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
}

TEST(Buffer, TransferAndClear) {
    QList<Eat> transfer = {makeEat(QStringLiteral("old"), 1, 1, 1, 1, 1)};
    QList<Eat> buffer = {makeEat(QStringLiteral("b"), 1, 1, 1, 1, 1, 3),
                         makeEat(QStringLiteral("a"), 1, 1, 1, 1, 1)};
    // The result is the number of entries copied. The previous content of the transfer list is
    // replaced, not extended.
    EXPECT_EQ(Buffer::copyBufferToTransfer(buffer, transfer), 2);
    EXPECT_EQ(transfer, buffer);

    Buffer::clearBuffer(buffer);
    EXPECT_TRUE(buffer.isEmpty());
    // The transfer list holds its own copies, so emptying the Buffer leaves both entries there.
    EXPECT_EQ(transfer.size(), 2);
    // The tabs going stale with it is the session's part (AppSessionTest).
}

TEST(Buffer, DeleteMarkedInBufferModeRemovesExactlyTheMarkedEntries) {
    TestDatabase s;
    QList<Eat> buffer = {
        makeEat(QStringLiteral("A"), 100, 1, 1, 1, 10, 0), makeEat(QStringLiteral("B"), 100, 1, 1, 1, 10, 0),
        makeEat(QStringLiteral("C"), 100, 1, 1, 1, 10, 2), makeEat(QStringLiteral("D"), 100, 1, 1, 1, 10, 2),
        makeEat(QStringLiteral("E"), 100, 1, 1, 1, 10, 4)};
    buffer[2].day = -1; // any day: the marks decide, not the field
    EntryListModel model = bufferModel(buffer);
    // The arguments are slot, row within that slot and the new mark, so row 1 of slot 0 is B
    // although A shares the slot.
    model.setSelected(0, 1, true); // B
    model.setSelected(2, 1, true); // D
    EXPECT_EQ(Buffer::deleteEntries(buffer, s->stores, model.mode(), model.selectedEntries()), 2);
    EXPECT_EQ(names(buffer), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("E")}));
    EXPECT_FALSE(s->database.isOpen()); // the Buffer is not a table

    // A model older than the Buffer: a mark whose record changed removes nothing.
    EntryListModel stale = bufferModel(buffer);
    // The remaining entries are A, C and E. E is alone in slot 4, hence row 0 there, but has index
    // 2 in the list.
    stale.setSelected(4, 0, true); // E, at position 2
    // Changes only the list; the model still holds E with a weight of 100. The mark therefore
    // matches no record, and the count is 0.
    buffer[2].weight = 50;
    EXPECT_EQ(Buffer::deleteEntries(buffer, s->stores, stale.mode(), stale.selectedEntries()), 0);
    EXPECT_EQ(buffer.size(), 3);
}

TEST(Buffer, DeleteMarkedInATableModeDeletesTheMarkedRows) {
    TestDatabase s;
    QList<Eat> buffer;
    for (const Eat& eat : {makeEat(QStringLiteral("Каша"), 200, 3, 2, 20, 110, 0),
                           makeEat(QStringLiteral("Суп"), 300, 2, 1, 5, 40, 2),
                           makeEat(QStringLiteral("Борщ"), 250, 2, 2, 6, 50, 2),
                           makeEat(QStringLiteral("Кефир"), 200, 3, 1, 4, 40, 4)}) {
        Eat entry = eat;
        entry.day = 4;
        s->stores.saveEntry(ListMode::Ration, entry);
    }
    // Reads the rows back with the ids the table gave them, which the deletion needs. Sorting by
    // clock and name puts Борщ before Суп in slot 2, so Суп is row 1 there.
    const auto load = [&] {
        QList<Eat> entries;
        for (const RowMap& row : Sql::query(s->database.connection(), QStringLiteral("eat2"),
                                            QStringLiteral("day = ?"), {4}, QStringLiteral("clock,name")))
            entries.append(Eat::fromRow(row));
        return entries;
    };
    EntryListModel model(ListMode::Ration);
    model.setEntries(load());
    model.setSelected(0, 0, true); // Каша
    model.setSelected(2, 1, true); // Суп
    // The mode is Ration, so the rows go from the table and the list passed along stays as it was.
    EXPECT_EQ(Buffer::deleteEntries(buffer, s->stores, model.mode(), model.selectedEntries()), 2);
    EXPECT_EQ(names(load()), (QStringList{QStringLiteral("Борщ"), QStringLiteral("Кефир")}));
    EXPECT_TRUE(buffer.isEmpty());
}

TEST(BufferToDay, AddsCopiesAsNewRowsAndKeepsTheBuffer) {
    TestDatabase s;
    // Carries an id and a day from elsewhere. Neither may reach the table: the id could hit an
    // existing row, and the day would file the entry under 7.
    Eat kept = makeEat(QStringLiteral("Суп"), 300, 2, 1, 5, 40, 2);
    kept.id = 0;
    kept.day = 7;
    QList<Eat> buffer = {kept, makeEat(QStringLiteral("Чай"), 200, 0, 0, 0, 1, 4)};
    Buffer::insertIntoDay(buffer, 19800, s->stores.day);
    Buffer::insertIntoDay(buffer, 19800,
                          s->stores.day); // twice: two more rows each time, never a replacement
    const QList<Eat> day = s->stores.day.loadDayEntries(19800).entries;
    ASSERT_EQ(day.size(), 4);
    EXPECT_EQ(day[0].clock, 2);
    EXPECT_EQ(day[0].day, 19800);
    EXPECT_EQ(day[3].name, QStringLiteral("Чай"));
    ASSERT_EQ(buffer.size(), 2);
    // Inserting also changes the caller's list: ids are cleared and the day becomes the target
    // day, while the entries themselves stay.
    EXPECT_FALSE(buffer[0].id.has_value());
    EXPECT_EQ(buffer[0].day, 19800);
}

TEST(BufferOperations, WhatAFullBufferLeftOutIsToldWithTheCounts) {
    const struct {
        Buffer::Copied copied;
        const char* told;
    } cases[] = {
        {{39, 41}, "В Буфер добавлено 39 из 80, не вошло 41: в Буфере не больше 50 продуктов."},
        {{0, 12}, "В Буфер добавлено 0 из 12, не вошло 12: в Буфере не больше 50 продуктов."},
        {{5, 0}, ""},
        {{0, 0}, ""},
    };
    // The total in the text is the sum of both counts, 39 + 41 = 80. With nothing left out the
    // text is empty, even when nothing was added either.
    for (const auto& c : cases)
        EXPECT_EQ(Buffer::leftOutText(c.copied), QString::fromUtf8(c.told)) << c.copied.added;
}

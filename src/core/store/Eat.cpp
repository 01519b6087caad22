/*
 * Converts a food entry between its database row, its in-memory form and a line of text, and makes
 * a new entry from a catalogue product. Reading is left to EntryRow; the keys toRow() writes are
 * the column names that EntryRow reads back, so the two have to change together.
 */
#include "Eat.h"

#include "EntryRow.h"
#include "RowReader.h"

using RowReader::show;

Eat Eat::fromRow(const RowMap& row) {
    // Names the diary table, so a damaged row is described by its date. Rows of eat2 and eat4 go
    // through EntryRow::read with their own table name.
    return EntryRow::read(row, QStringLiteral("eat"));
}

RowMap Eat::toRow() const {
    // An absent id is written as null, which makes SQLite choose a new one on insert.
    return {{QStringLiteral("id"), id ? QVariant::fromValue<qint64>(*id) : QVariant()},
            {QStringLiteral("day"), QVariant::fromValue<qint64>(day)},
            {QStringLiteral("clock"), QVariant::fromValue<qint64>(clock)},
            {QStringLiteral("weight"), weight},
            {QStringLiteral("name"), name},
            {QStringLiteral("prote"), prote},
            {QStringLiteral("fat"), fat},
            {QStringLiteral("carb"), carb},
            {QStringLiteral("calo"), calo}};
}

QString Eat::toString() const {
    return QStringLiteral("Eat( id: ") + show(id) + QStringLiteral(" day: ") + QString::number(day) +
           QStringLiteral(", clock: ") + QString::number(clock) + QStringLiteral(", weight: ") +
           show(weight) + QStringLiteral(", name: ") + name + QStringLiteral(", prote: ") + show(prote) +
           QStringLiteral(", fat: ") + show(fat) + QStringLiteral(", carb: ") + show(carb) +
           QStringLiteral(", calo: ") + show(calo) + QStringLiteral(")");
}

Eat Eat::portionOf(const Food& food) {
    Eat entry;
    // The nutrients are per 100 g, so a 100 g portion takes the product's values unscaled.
    entry.weight = 100;
    entry.name = food.name;
    entry.prote = food.prote;
    entry.fat = food.fat;
    entry.carb = food.carb;
    entry.calo = food.calo;
    return entry;
}

#include "Notes.h"

#include "RowReader.h"

using namespace RowReader;

Notes Notes::fromRow(const RowMap& row) {
    Notes notes;
    notes.day = integer(row, QStringLiteral("day"), 0);
    notes.weight = number(row, QStringLiteral("weight"), 0);
    notes.water = number(row, QStringLiteral("water"), 0);
    notes.note = text(row, QStringLiteral("note"), QString());
    return notes;
}

RowMap Notes::toRow() const {
    return {{QStringLiteral("day"), day ? QVariant::fromValue<qint64>(*day) : QVariant()},
            {QStringLiteral("weight"), weight},
            {QStringLiteral("water"), water},
            {QStringLiteral("note"), note}};
}

QString Notes::toString() const {
    return QStringLiteral("Notes( day: ") + show(day) + QStringLiteral(", weight: ") + show(weight) +
           QStringLiteral(", water: ") + show(water) + QStringLiteral(", note: ") + note +
           QStringLiteral(")");
}

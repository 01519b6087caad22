/*
 * Turns the notes of one day into a row of named columns and back, and into one line of text.
 */
#include "Notes.h"

#include "RecordRow.h"
#include "RowReader.h"

using RowReader::show;

Notes Notes::fromRow(const RowMap& row) {
    RecordRow read(row, QStringLiteral("notes"));
    Notes notes;
    // The fallback 0 means that day holds a value after every read; it is absent only in Notes
    // built otherwise.
    notes.day = read.integer(QStringLiteral("day"), 0);
    notes.weight = read.number(QStringLiteral("weight"), 0);
    notes.water = read.number(QStringLiteral("water"), 0);
    notes.note = read.text(QStringLiteral("note"), QString());
    read.report(QStringLiteral("веса тела за ") + RecordRow::date(notes.day.value_or(0)));
    return notes;
}

RowMap Notes::toRow() const {
    // An absent day becomes a null QVariant, which keeps it apart from day 0.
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

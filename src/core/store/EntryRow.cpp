/*
 * Fills an Eat from a row value by value through a RecordRow, then asks that reader once whether
 * any value was damaged, so a bad row makes one report however many of its values were bad.
 */
#include "EntryRow.h"

#include "RecordRow.h"

namespace EntryRow {

Eat read(const RowMap& row, const QString& table) {
    RecordRow values(row, table);
    Eat eat;
    eat.id = values.optionalInteger(QStringLiteral("id"));
    eat.day = values.integer(QStringLiteral("day"), 0);
    eat.clock = values.integer(QStringLiteral("clock"), 0);
    eat.weight = values.number(QStringLiteral("weight"), 0);
    eat.name = values.name(QStringLiteral("name"), QStringLiteral(" "));
    eat.prote = values.requiredNumber(QStringLiteral("prote"));
    eat.fat = values.requiredNumber(QStringLiteral("fat"));
    eat.carb = values.requiredNumber(QStringLiteral("carb"));
    eat.calo = values.requiredNumber(QStringLiteral("calo"));
    // Asked after the last read, when the name and day for the message are known; only outside
    // eat2 and eat4 is day taken for a date.
    if (values.damaged()) {
        const QString name = RecordRow::quoted(eat.name);
        if (table == u"eat2")
            values.report(name + QStringLiteral(" в рационе"));
        else if (table == u"eat4")
            values.report(name + QStringLiteral(" в рецепте"));
        else
            values.report(name + QStringLiteral(" за ") + RecordRow::date(eat.day));
    }
    return eat;
}

} // namespace EntryRow

/*
 * Turns a recipe header into a row of named columns and back, and into one line of text. Both
 * directions use the same column names, so a column added to one has to be added to the other. The
 * id is the one field that can be absent.
 */
#include "Name4.h"

#include "RecordRow.h"
#include "RowReader.h"

using RowReader::show;

Name4 Name4::fromRow(const RowMap& row) {
    RecordRow read(row, QStringLiteral("name4"));
    Name4 recipe;
    // Kept optional, so that a row without an id does not turn into recipe 0.
    recipe.id = read.optionalInteger(QStringLiteral("id"));
    recipe.name = read.name(QStringLiteral("name"), QStringLiteral(" "));
    recipe.desc = read.text(QStringLiteral("desc"), QStringLiteral(" "));
    recipe.weight = read.number(QStringLiteral("weight"), 0);
    recipe.prote = read.number(QStringLiteral("prote"), 0);
    recipe.fat = read.number(QStringLiteral("fat"), 0);
    recipe.carb = read.number(QStringLiteral("carb"), 0);
    recipe.calo = read.number(QStringLiteral("calo"), 0);
    // The place is named only for a damaged row: lists of thousands of rows are read whole.
    if (read.damaged())
        read.report(QStringLiteral("рецепта ") + RecordRow::quoted(recipe.name));
    return recipe;
}

RowMap Name4::toRow() const {
    // An absent id goes out as a null QVariant under its key, not as 0 and not as a missing
    // column.
    return {{QStringLiteral("id"), id ? QVariant::fromValue<qint64>(*id) : QVariant()},
            {QStringLiteral("name"), name},
            {QStringLiteral("desc"), desc},
            {QStringLiteral("weight"), weight},
            {QStringLiteral("prote"), prote},
            {QStringLiteral("fat"), fat},
            {QStringLiteral("carb"), carb},
            {QStringLiteral("calo"), calo}};
}

QString Name4::toString() const {
    return QStringLiteral("Name4( id: ") + show(id) + QStringLiteral(" name: ") + name +
           QStringLiteral(", desc: ") + desc + QStringLiteral(", weight: ") + show(weight) +
           QStringLiteral(", prote: ") + show(prote) + QStringLiteral(", fat: ") + show(fat) +
           QStringLiteral(", carb: ") + show(carb) + QStringLiteral(", calo: ") + show(calo) +
           QStringLiteral(")");
}

#include "Name4.h"

#include "RowReader.h"

using namespace RowReader;

Name4 Name4::fromRow(const RowMap& row) {
    Name4 recipe;
    recipe.id = optionalInteger(row, QStringLiteral("id"));
    recipe.name = text(row, QStringLiteral("name"), QStringLiteral(" "));
    recipe.desc = text(row, QStringLiteral("desc"), QStringLiteral(" "));
    recipe.weight = number(row, QStringLiteral("weight"), 0);
    recipe.prote = number(row, QStringLiteral("prote"), 0);
    recipe.fat = number(row, QStringLiteral("fat"), 0);
    recipe.carb = number(row, QStringLiteral("carb"), 0);
    recipe.calo = number(row, QStringLiteral("calo"), 0);
    return recipe;
}

RowMap Name4::toRow() const {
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

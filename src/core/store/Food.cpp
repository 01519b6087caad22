#include "Food.h"

#include "RowReader.h"

using namespace RowReader;

Food Food::fromRow(const RowMap& row) {
    Food food;
    food.id = integer(row, QStringLiteral("id"), 0);
    food.name = text(row, QStringLiteral("name"), QStringLiteral(" "));
    food.prote = requiredNumber(row, QStringLiteral("prote"));
    food.fat = requiredNumber(row, QStringLiteral("fat"));
    food.carb = requiredNumber(row, QStringLiteral("carb"));
    food.calo = requiredNumber(row, QStringLiteral("calo"));
    return food;
}

RowMap Food::toRow() const {
    return {{QStringLiteral("id"), QVariant::fromValue<qint64>(id)},
            {QStringLiteral("name"), name},
            {QStringLiteral("prote"), prote},
            {QStringLiteral("fat"), fat},
            {QStringLiteral("carb"), carb},
            {QStringLiteral("calo"), calo}};
}

QString Food::toString() const {
    return QStringLiteral("Food(id: ") + QString::number(id) + QStringLiteral(", name: ") + name +
           QStringLiteral(", prote: ") + show(prote) + QStringLiteral(", fat: ") + show(fat) +
           QStringLiteral(", carb: ") + show(carb) + QStringLiteral(", calo: ") + show(calo) +
           QStringLiteral(")");
}

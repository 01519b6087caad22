/*
 * Turns a food item into a row of named columns and back, and into one line of text; reading takes
 * each column through one RecordRow, whose report comes last.
 */
#include "Food.h"

#include "RecordRow.h"
#include "RowReader.h"

using RowReader::show;

Food Food::fromRow(const RowMap& row) {
    RecordRow read(row, QStringLiteral("food"));
    Food food;
    food.id = read.integer(QStringLiteral("id"), 0);
    food.name = read.name(QStringLiteral("name"), QStringLiteral(" "));
    food.prote = read.requiredNumber(QStringLiteral("prote"));
    food.fat = read.requiredNumber(QStringLiteral("fat"));
    food.carb = read.requiredNumber(QStringLiteral("carb"));
    food.calo = read.requiredNumber(QStringLiteral("calo"));
    // Reported once every column has been read, as the message quotes the name taken from this
    // same row.
    read.report(QStringLiteral("продукта ") + RecordRow::quoted(food.name));
    return food;
}

RowMap Food::toRow() const {
    // std::int64_t may be long where qint64 is long long, so the type is named outright.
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

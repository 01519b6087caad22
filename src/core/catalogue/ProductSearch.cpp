#include "ProductSearch.h"

#include "core/store/SqlAccess.h"

#include <stdexcept>

namespace ProductSearch {

namespace {

QString recipesPart() {
    return QStringLiteral("select 1 as id,name,prote,fat,carb,calo from name4 where UPPER(name) like ? and "
                          "UPPER(name) LIKE ? ");
}

QString ownPart() {
    return QStringLiteral("select 2 as id,name,prote,fat,carb,calo from food2 where UPPER(name) like ? and "
                          "UPPER(name) LIKE ? ");
}

QString basePart() {
    return QStringLiteral("select 3 as id,name,prote,fat,carb,calo from food where UPPER(name) like ? and "
                          "UPPER(name) LIKE ? ");
}

} // namespace

const QStringList& scopeNames() {
    static const QStringList names = {QStringLiteral("Везде"), QStringLiteral("Рецепты"),
                                      QStringLiteral("Мои продукты"), QStringLiteral("Основные")};
    return names;
}

Words wordsOf(const QString& text) {
    const QStringList pieces = text.trimmed().split(u' ');
    Words words;
    words.first = pieces.value(0);
    words.second = pieces.value(1);
    return words;
}

InputChain queryField() {
    return {[](const QString& previous, const QString& proposed) {
        if (proposed == QStringLiteral(" ") || proposed.contains(QStringLiteral("  ")))
            return previous;
        return proposed;
    }};
}

QString sqlText(int scope) {
    QString sql;
    switch (scope) {
    case 0:
        sql = recipesPart() + QStringLiteral(" union all ") + ownPart() + QStringLiteral(" union all ") +
              basePart();
        break;
    case 1:
        sql = recipesPart();
        break;
    case 2:
        sql = ownPart();
        break;
    case 3:
        sql = basePart();
        break;
    default:
        throw std::invalid_argument("no search scope " + std::to_string(scope));
    }
    return sql + QStringLiteral(" order by name limit 50 ");
}

QList<Food> find(SQLite::Database& db, int scope, const Words& words) {
    const QString first = QLatin1Char('%') + words.first + QLatin1Char('%');
    const QString second = QLatin1Char('%') + words.second + QLatin1Char('%');
    const QVariantList args =
        scope == 0 ? QVariantList{first, second, first, second, first, second} : QVariantList{first, second};
    const QList<RowMap> rows = Sql::rawQuery(db, sqlText(scope), args);
    QList<Food> foods;
    foods.reserve(rows.size());
    QString lastName;
    for (const RowMap& row : rows) {
        Food food = Food::fromRow(row);
        // Rows come ordered by name: the same food in two sources is listed once.
        if (food.name == lastName)
            continue;
        lastName = food.name;
        foods.append(std::move(food));
    }
    return foods;
}

Eat newEntry(const Food& food, const EntryTarget& target) {
    Eat entry = Eat::portionOf(food);
    switch (target.mode) {
    case ListMode::Day:
        entry.day = target.currentDay;
        break;
    case ListMode::Ration:
        entry.day = target.rationId;
        break;
    case ListMode::Recipe:
        entry.day = target.recipeId;
        break;
    case ListMode::Buffer:
        entry.day = 0;
        break;
    }
    entry.clock = target.mode != ListMode::Recipe ? target.mealSlot : 0;
    return entry;
}

} // namespace ProductSearch

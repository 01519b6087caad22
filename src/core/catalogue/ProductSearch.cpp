#include "ProductSearch.h"

#include "core/store/SearchIndex.h"
#include "core/store/SqlAccess.h"

#include <algorithm>
#include <array>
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

struct SourceTable {
    int source;
    const char* table;
};
constexpr std::array<SourceTable, 3> sourceTables = {
    {{RecipeSource, "name4"}, {OwnSource, "food2"}, {BaseSource, "food"}}};

// The matching rows of one source, in name order: the names kept in memory give the ids, and the
// rows are read by id.
QList<RowMap> matchingRows(SearchIndex& index, const SourceTable& source, const QString& first,
                           const QString& second) {
    const QString table = QString::fromLatin1(source.table);
    const QList<std::int64_t> ids = index.firstMatches(table, first, second, resultLimit);
    return index.rowsInOrder(
        QStringLiteral("select %1 as id,name,prote,fat,carb,calo,id as rowKey from %2 where id in ")
            .arg(source.source)
            .arg(table),
        ids);
}

// Rows of several sources, each ordered by name, merged by name as "union all ... order by name"
// does: on equal names the earlier source comes first. Names compare as SQLite compares text,
// by their UTF-8 bytes.
QList<RowMap> mergeByName(const QList<QList<RowMap>>& lists) {
    QList<QList<QByteArray>> keys;
    for (const QList<RowMap>& rows : lists) {
        QList<QByteArray> names;
        for (const RowMap& row : rows)
            names << row.value(QStringLiteral("name")).toString().toUtf8();
        keys.emplace_back(std::move(names));
    }
    QList<RowMap> merged;
    QList<qsizetype> next(lists.size(), 0);
    while (merged.size() < resultLimit) {
        qsizetype best = -1;
        for (qsizetype i = 0; i < lists.size(); ++i) {
            if (next[i] < lists[i].size() && (best < 0 || keys[i][next[i]] < keys[best][next[best]]))
                best = i;
        }
        if (best < 0)
            break;
        merged << lists[best][next[best]++];
    }
    return merged;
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

QList<Food> find(SearchIndex& index, int scope, const Words& words) {
    const QString first = QLatin1Char('%') + words.first + QLatin1Char('%');
    const QString second = QLatin1Char('%') + words.second + QLatin1Char('%');
    if (scope < 0 || scope >= scopeCount)
        throw std::invalid_argument("no search scope " + std::to_string(scope));
    QList<QList<RowMap>> lists;
    for (const SourceTable& source : sourceTables) {
        if (scope == 0 || scope == source.source)
            lists.emplace_back(matchingRows(index, source, first, second));
    }
    const QList<RowMap> rows = mergeByName(lists);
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

Eat newEntry(const Food& food, const EntryRoute& route) {
    Eat entry = Eat::portionOf(food);
    entry.day = route.mode != ListMode::Buffer ? route.owner : 0;
    entry.clock = route.mode != ListMode::Recipe ? route.mealSlot : 0;
    return entry;
}

} // namespace ProductSearch

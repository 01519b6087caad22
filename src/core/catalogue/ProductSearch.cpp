/*
 * Finds foods by two name patterns in up to three tables and presents them as one list ordered by
 * name. wordsOf() cuts the query text into words, and find() or findOnce() passes them to findIn()
 * with its own way of reading a table. findIn() searches the tables of the scope, replaces row ids
 * by source codes, merges the sorted lists and drops repeated names. newEntry() turns a chosen
 * food into an entry for the list that asked.
 */
#include "ProductSearch.h"

#include "core/store/CatalogueScan.h"
#include "core/store/SearchIndex.h"

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>

namespace ProductSearch {

namespace {

// The literal in the id column is the source code, not a row id; it must agree with the Source
// values, as in the two queries below.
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

// Rows of several sources, each ordered by name, merged by name as "union all ... order by name"
// does: on equal names the earlier source comes first. Names compare as SQLite compares text,
// by their UTF-8 bytes.
QList<Food> mergeByName(const QList<QList<Food>>& lists) {
    // The UTF-8 forms are made once up front, since the merge compares the same names again at
    // several steps.
    QList<QList<QByteArray>> keys;
    for (const QList<Food>& foods : lists) {
        QList<QByteArray> names;
        for (const Food& food : foods)
            names << food.name.toUtf8();
        keys.emplace_back(std::move(names));
    }
    QList<Food> merged;
    QList<qsizetype> next(lists.size(), 0);
    // Stopping at resultLimit is enough even though each list was itself cut there: a row beyond
    // the first 50 of its own table cannot be among the first 50 of all.
    while (merged.size() < resultLimit) {
        qsizetype best = -1;
        for (qsizetype i = 0; i < lists.size(); ++i) {
            // The strict comparison keeps the earlier list on equal names, so a recipe wins over
            // an own product, and that over a base one.
            if (next[i] < lists[i].size() && (best < 0 || keys[i][next[i]] < keys[best][next[best]]))
                best = i;
        }
        if (best < 0)
            break;
        merged << lists[best][next[best]++];
    }
    return merged;
}

// The first matching rows of one table in name order, as foods with their row ids.
using TableSearch = std::function<QList<Food>(const QString& table, const QString& firstPattern,
                                              const QString& secondPattern)>;

QList<Food> findIn(const TableSearch& search, int scope, const Words& words) {
    // An empty word gives "%%", which matches any name, so a query of one word is filtered by that
    // word alone.
    const QString first = QLatin1Char('%') + words.first + QLatin1Char('%');
    const QString second = QLatin1Char('%') + words.second + QLatin1Char('%');
    if (scope < 0 || scope >= scopeCount)
        throw std::invalid_argument("no search scope " + std::to_string(scope));
    QList<QList<Food>> lists;
    for (const SourceTable& source : sourceTables) {
        if (scope != 0 && scope != source.source)
            continue;
        QList<Food> foods = search(QString::fromLatin1(source.table), first, second);
        // Overwrites the row id with the source code, which is what callers read from Food::id;
        // the row id is lost from here on.
        for (Food& food : foods)
            food.id = source.source;
        lists.emplace_back(std::move(foods));
    }
    QList<Food> foods;
    QString lastName;
    // Repeats are dropped after the merge has applied its limit, so they use up places: 50 merged
    // rows with 3 repeats give 47 foods.
    for (Food& food : mergeByName(lists)) {
        // Rows come ordered by name: the same food in two sources is listed once.
        if (food.name == lastName)
            continue;
        lastName = food.name;
        foods.append(std::move(food));
    }
    return foods;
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
    // value() gives an empty text past the end, so missing words need no check. "rye bread fresh"
    // becomes "rye" and "bread".
    words.first = pieces.value(0);
    words.second = pieces.value(1);
    return words;
}

InputChain queryField() {
    return {[](const QString& previous, const QString& proposed) {
        // Returning the previous text is what refuses the edit.
        if (proposed == QStringLiteral(" ") || proposed.contains(QStringLiteral("  ")))
            return previous;
        return proposed;
    }};
}

QString sqlText(int scope) {
    QString sql;
    switch (scope) {
    // The order and limit appended at the end apply to the whole union, not to its last part. This
    // text has six placeholders, two for each table, while a single scope has two.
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

// Differs from findOnce() only in the reader handed to findIn(), so scope checks, merging and
// dropping of repeats are the same for both.
QList<Food> find(SearchIndex& index, int scope, const Words& words) {
    return findIn(
        [&index](const QString& table, const QString& first, const QString& second) {
            return index.firstMatches(table, first, second, resultLimit);
        },
        scope, words);
}

QList<Food> findOnce(SQLite::Database& db, int scope, const Words& words) {
    return findIn(
        [&db](const QString& table, const QString& first, const QString& second) {
            return CatalogueScan::firstMatches(db, table, first, second, resultLimit);
        },
        scope, words);
}

Eat newEntry(const Food& food, const EntryRoute& route) {
    Eat entry = Eat::portionOf(food);
    // In the Buffer the day is 0, and in a recipe the slot is 0, whatever the route holds there.
    entry.day = route.mode != ListMode::Buffer ? route.owner : 0;
    entry.clock = route.mode != ListMode::Recipe ? route.mealSlot : 0;
    return entry;
}

} // namespace ProductSearch

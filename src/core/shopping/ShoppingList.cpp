#include "ShoppingList.h"

#include "core/app/DayArithmetic.h"
#include "core/store/NameFolding.h"

#include <QCryptographicHash>
#include <QSet>

#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <cmath>

namespace Shopping {

namespace {

// The rows as they are summed, with their days.
struct Sum {
    ShoppingRow row;
    QSet<std::int64_t> days;
};

class Summer {
public:
    // Names repeat from day to day: each is folded once.
    const QString& keyOf(const QString& name) {
        auto found = m_keys.constFind(name);
        if (found == m_keys.constEnd())
            found = m_keys.insert(name, foldedName(name));
        return *found;
    }

    void add(const QString& key, const Eat& food, double grams, std::int64_t day, bool dish) {
        auto found = m_index.constFind(key);
        if (found == m_index.constEnd()) {
            found = m_index.insert(key, m_sums.size());
            Sum sum;
            sum.row.name = food.name;
            sum.row.dish = dish;
            sum.row.prote = food.prote;
            sum.row.fat = food.fat;
            sum.row.carb = food.carb;
            sum.row.calo = food.calo;
            m_sums.append(sum);
            m_order.append(key);
        }
        Sum& sum = m_sums[*found];
        sum.row.grams += grams;
        sum.days.insert(day);
    }

    QList<ShoppingRow> rows() {
        QList<qsizetype> order(m_sums.size());
        for (qsizetype i = 0; i < order.size(); ++i)
            order[i] = i;
        // By the folded name, so "яблоко" and "Яблоко" never part; ties keep the written order.
        std::stable_sort(order.begin(), order.end(),
                         [this](qsizetype a, qsizetype b) { return m_order[a] < m_order[b]; });
        QList<ShoppingRow> rows;
        rows.reserve(order.size());
        for (qsizetype i : order) {
            ShoppingRow row = m_sums[i].row;
            row.whole = wholeGramsUp(row.grams);
            row.days = static_cast<int>(m_sums[i].days.size());
            rows.append(row);
        }
        return rows;
    }

private:
    QHash<QString, QString> m_keys;
    QHash<QString, qsizetype> m_index;
    QList<Sum> m_sums;
    QList<QString> m_order;
};

double ingredientsWeight(const Recipe& recipe) {
    double sum = 0;
    for (const Eat& e : recipe.ingredients)
        sum += e.weight;
    return sum;
}

Eat entryOf(SQLite::Statement& query, int first) {
    Eat e;
    e.weight = query.getColumn(first).getDouble();
    const SQLite::Column name = query.getColumn(first + 1);
    e.name = name.isNull() ? QStringLiteral(" ") : QString::fromUtf8(name.getText());
    e.prote = query.getColumn(first + 2).getDouble();
    e.fat = query.getColumn(first + 3).getDouble();
    e.carb = query.getColumn(first + 4).getDouble();
    e.calo = query.getColumn(first + 5).getDouble();
    return e;
}

} // namespace

QString foldedName(const QString& name) {
    return QString::fromStdString(NameFolding::folded(name.trimmed().toStdString()));
}

std::int64_t wholeGramsUp(double grams) {
    if (!(grams > 0))
        return 0;
    // Sums of decimal weights land a hair above a whole gram; a millionth of a gram is no food.
    return static_cast<std::int64_t>(std::ceil(grams - 1e-6));
}

QList<ShoppingRow> build(const QList<Eat>& planned, const QHash<QString, Recipe>& recipes, RecipeView view) {
    Summer summer;
    for (const Eat& entry : planned) {
        const QString& key = summer.keyOf(entry.name);
        const auto recipe = recipes.constFind(key);
        if (recipe == recipes.constEnd()) {
            summer.add(key, entry, entry.weight, entry.day, false);
            continue;
        }
        const double base = recipe->cookedWeight > 0 ? recipe->cookedWeight : ingredientsWeight(*recipe);
        if (view == RecipeView::Dishes || base <= 0) {
            summer.add(key, entry, entry.weight, entry.day, true);
            continue;
        }
        const double factor = entry.weight / base;
        for (const Eat& ingredient : recipe->ingredients)
            summer.add(summer.keyOf(ingredient.name), ingredient, ingredient.weight * factor, entry.day,
                       false);
    }
    return summer.rows();
}

QList<ShoppingRow> load(SQLite::Database& db, std::int64_t firstDay, std::int64_t lastDay, RecipeView view) {
    if (lastDay < firstDay)
        return {};
    // In the order the entries were written, so the first-written name is the one shown.
    SQLite::Statement plannedQuery(
        db,
        "select day, weight, name, prote, fat, carb, calo from eat where day between ? and ? order by id");
    plannedQuery.bind(1, static_cast<int64_t>(firstDay));
    plannedQuery.bind(2, static_cast<int64_t>(lastDay));
    QList<Eat> planned;
    while (plannedQuery.executeStep()) {
        Eat e = entryOf(plannedQuery, 1);
        e.day = plannedQuery.getColumn(0).getInt64();
        planned.append(e);
    }
    if (planned.isEmpty())
        return {};

    // Recipes by folded name; of two that fold alike the older one counts.
    QHash<QString, std::int64_t> recipeIds;
    QHash<QString, Recipe> recipes;
    SQLite::Statement headers(db, "select id, name, weight from name4 order by id");
    while (headers.executeStep()) {
        const SQLite::Column name = headers.getColumn(1);
        const QString key =
            foldedName(name.isNull() ? QStringLiteral(" ") : QString::fromUtf8(name.getText()));
        if (recipes.contains(key))
            continue;
        recipeIds.insert(key, headers.getColumn(0).getInt64());
        recipes.insert(key, Recipe{headers.getColumn(2).getDouble(), {}});
    }
    if (!recipes.isEmpty()) {
        // Only the recipes planned are read to the ingredient.
        QSet<QString> plannedNames;
        for (const Eat& e : planned)
            plannedNames.insert(e.name);
        QSet<QString> plannedKeys;
        for (const QString& name : plannedNames)
            plannedKeys.insert(foldedName(name));
        SQLite::Statement ingredients(db,
                                      "select weight, name, prote, fat, carb, calo from eat4 where day = ? "
                                      "order by clock, name, id");
        for (auto it = recipes.begin(); it != recipes.end();) {
            if (!plannedKeys.contains(it.key())) {
                it = recipes.erase(it);
                continue;
            }
            ingredients.bind(1, static_cast<int64_t>(recipeIds.value(it.key())));
            while (ingredients.executeStep())
                it->ingredients.append(entryOf(ingredients, 0));
            ingredients.reset();
            ++it;
        }
    }
    return build(planned, recipes, view);
}

QString signature(const QList<ShoppingRow>& rows) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const ShoppingRow& row : rows) {
        hash.addData(foldedName(row.name).toUtf8());
        hash.addData(
            QStringLiteral("\t%1\t%2\t%3\n").arg(row.whole).arg(row.days).arg(row.dish ? 1 : 0).toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex());
}

QString title(std::int64_t firstDay, std::int64_t lastDay) {
    const QString first = DayArithmetic::calendarDate(firstDay).toString(QStringLiteral("dd.MM.yyyy"));
    if (lastDay == firstDay)
        return QStringLiteral("Список покупок на ") + first;
    return QStringLiteral("Список покупок ") + first + QStringLiteral(" – ") +
           DayArithmetic::calendarDate(lastDay).toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace Shopping

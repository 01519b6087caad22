#include "ShoppingList.h"

#include "core/app/DayArithmetic.h"
#include "core/store/EntryRows.h"
#include "core/store/Name4.h"
#include "core/store/NameFolding.h"
#include "core/store/SqlAccess.h"

#include <QCryptographicHash>
#include <QSet>

#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <cmath>

namespace Shopping {

namespace {

// What one gram of something planned asks to buy of one food: its grams and the protein, fat,
// carbohydrate and kcal those grams hold.
struct Share {
    QString key;
    QString name; // as first written
    bool dish = false;
    double grams = 0;
    double prote = 0;
    double fat = 0;
    double carb = 0;
    double calo = 0;

    void add(const Share& other, double factor) {
        grams += other.grams * factor;
        prote += other.prote * factor;
        fat += other.fat * factor;
        carb += other.carb * factor;
        calo += other.calo * factor;
    }
};

// `grams` of a food, with the amounts its per-100 g values give them.
Share shareOf(const QString& key, const Eat& food, double grams, bool dish) {
    const double portion = grams / 100;
    return {key,
            food.name,
            dish,
            grams,
            portion * food.prote,
            portion * food.fat,
            portion * food.carb,
            portion * food.calo};
}

// The shares of a food list by key, in the order each key first came.
class Shares {
public:
    void add(const Share& share, double factor) {
        auto found = m_index.constFind(share.key);
        if (found == m_index.constEnd()) {
            found = m_index.insert(share.key, m_list.size());
            Share first = share;
            first.grams = first.prote = first.fat = first.carb = first.calo = 0;
            m_list.append(first);
        }
        m_list[*found].add(share, factor);
    }
    const QList<Share>& list() const { return m_list; }

private:
    QHash<QString, qsizetype> m_index;
    QList<Share> m_list;
};

// The rows as they are summed, with their days.
struct Sum {
    Share share;
    // A set, so a food planned twice on one day counts that day once.
    QSet<std::int64_t> days;
};

class Summer {
public:
    void add(const Share& share, double factor, std::int64_t day) {
        auto found = m_index.constFind(share.key);
        if (found == m_index.constEnd()) {
            found = m_index.insert(share.key, m_sums.size());
            Sum sum;
            sum.share = share;
            sum.share.grams = sum.share.prote = sum.share.fat = sum.share.carb = sum.share.calo = 0;
            m_sums.append(sum);
        }
        Sum& sum = m_sums[*found];
        sum.share.add(share, factor);
        sum.days.insert(day);
    }

    QList<ShoppingRow> rows() const {
        QList<qsizetype> order(m_sums.size());
        for (qsizetype i = 0; i < order.size(); ++i)
            order[i] = i;
        // By the folded name, so "яблоко" and "Яблоко" never part; ties keep the written order.
        std::stable_sort(order.begin(), order.end(), [this](qsizetype a, qsizetype b) {
            return m_sums[a].share.key < m_sums[b].share.key;
        });
        QList<ShoppingRow> rows;
        rows.reserve(order.size());
        for (qsizetype i : order) {
            const Share& sum = m_sums[i].share;
            ShoppingRow row;
            row.name = sum.name;
            row.dish = sum.dish;
            row.grams = sum.grams;
            row.whole = wholeGramsUp(sum.grams);
            row.days = static_cast<int>(m_sums[i].days.size());
            // Per 100 g of all the grams; a row of no grams holds nothing.
            const double per100 = sum.grams > 0 ? 100 / sum.grams : 0;
            row.prote = sum.prote * per100;
            row.fat = sum.fat * per100;
            row.carb = sum.carb * per100;
            row.calo = sum.calo * per100;
            rows.append(row);
        }
        return rows;
    }

private:
    QHash<QString, qsizetype> m_index;
    QList<Sum> m_sums;
};

double ingredientsWeight(const Recipe& recipe) {
    double sum = 0;
    for (const Eat& e : recipe.ingredients)
        sum += e.weight;
    return sum;
}

// The weight the ingredients of a recipe make; 0 when it has none to scale by.
double baseOf(const Recipe& recipe) {
    return recipe.cookedWeight > 0 ? recipe.cookedWeight : ingredientsWeight(recipe);
}

// Recipes as the foods one gram of each asks to buy, ingredients that are recipes opened in turn.
class Expansion {
public:
    explicit Expansion(const QHash<QString, Recipe>& recipes) : m_recipes(recipes) {}

    // Names repeat from day to day and recipe to recipe: each is folded once.
    const QString& keyOf(const QString& name) {
        auto found = m_keys.constFind(name);
        if (found == m_keys.constEnd())
            found = m_keys.insert(name, foldedName(name));
        // The reference points into m_keys, and a later keyOf() that inserts a name may move it:
        // use it before the next call.
        return *found;
    }

    // The recipe of the key when it can be opened into ingredients, else null.
    const Recipe* expandable(const QString& key) const {
        const auto recipe = m_recipes.constFind(key);
        return recipe != m_recipes.constEnd() && baseOf(*recipe) > 0 ? &*recipe : nullptr;
    }

    // One gram of the recipe `key` (expandable). A recipe already being opened further up is
    // listed as the dish, so a recipe containing itself ends; what was opened without meeting one
    // is kept, which makes recipes shared by many others cost once.
    const QList<Share>& perGram(const QString& key, bool* metItself = nullptr) {
        const auto kept = m_perGram.constFind(key);
        if (kept != m_perGram.constEnd())
            return *kept;
        const Recipe& recipe = *expandable(key);
        const double base = baseOf(recipe);
        m_open.insert(key);
        ++m_opened;
        bool cut = false;
        Shares shares;
        for (const Eat& ingredient : recipe.ingredients) {
            const QString ingredientKey = keyOf(ingredient.name);
            const double share = ingredient.weight / base;
            if (!expandable(ingredientKey)) {
                shares.add(shareOf(ingredientKey, ingredient, 1, m_recipes.contains(ingredientKey)), share);
            } else if (m_open.contains(ingredientKey) || m_opened >= openLimit) {
                // Round again, or a web of recipes beyond any kitchen's: the dish as it is.
                cut = true;
                shares.add(shareOf(ingredientKey, ingredient, 1, true), share);
            } else {
                bool inner = false;
                for (const Share& part : perGram(ingredientKey, &inner))
                    shares.add(part, share);
                cut = cut || inner;
            }
        }
        m_open.remove(key);
        if (metItself)
            *metItself = cut;
        if (cut) {
            m_unkept = shares.list();
            return m_unkept;
        }
        return *m_perGram.insert(key, shares.list());
    }

private:
    // Recipes opened without being kept are few unless recipes contain each other many times
    // over; past this many the rest are listed as dishes rather than opened without end.
    static constexpr int openLimit = 100000;

    const QHash<QString, Recipe>& m_recipes;
    QHash<QString, QString> m_keys;
    QHash<QString, QList<Share>> m_perGram;
    QSet<QString> m_open;
    QList<Share> m_unkept;
    int m_opened = 0;
};

} // namespace

QString foldedName(const QString& name) {
    return QString::fromStdString(NameFolding::folded(name.trimmed().toStdString()));
}

std::int64_t wholeGramsUp(double grams) {
    // Written as a negation so that NaN, for which every comparison is false, also gives 0 and
    // never reaches the cast.
    if (!(grams > 0))
        return 0;
    // Sums of decimal weights land a hair above a whole gram; a millionth of a gram is no food.
    return static_cast<std::int64_t>(std::ceil(grams - 1e-6));
}

QList<ShoppingRow> build(const QList<Eat>& planned, const QHash<QString, Recipe>& recipes, RecipeView view) {
    Expansion expansion(recipes);
    Summer summer;
    for (const Eat& entry : planned) {
        const QString key = expansion.keyOf(entry.name);
        if (!recipes.contains(key)) {
            summer.add(shareOf(key, entry, entry.weight, false), 1, entry.day);
        } else if (view == RecipeView::Dishes || !expansion.expandable(key)) {
            summer.add(shareOf(key, entry, entry.weight, true), 1, entry.day);
        } else {
            // Copied: the list of a recipe that met itself is reused by the next one opened.
            const QList<Share> parts = expansion.perGram(key);
            for (const Share& part : parts)
                summer.add(part, entry.weight, entry.day);
        }
    }
    return summer.rows();
}

QList<ShoppingRow> load(SQLite::Database& db, std::int64_t firstDay, std::int64_t lastDay, RecipeView view) {
    if (lastDay < firstDay)
        return {};
    // In the order the entries were written, so the first-written name is the one shown. Entries
    // and recipes are read as their pages show them: a damaged value counts as it reads there.
    EntryRows dayEntries(db, QStringLiteral("eat"), "where day between ? and ? order by id");
    dayEntries.bind(1, firstDay);
    dayEntries.bind(2, lastDay);
    QList<Eat> planned;
    while (dayEntries.next()) {
        Eat e = dayEntries.entry();
        // A day that does not read (a fraction) stands on no day of the range.
        if (e.day >= firstDay && e.day <= lastDay)
            planned.append(e);
    }
    if (planned.isEmpty())
        return {};

    // Recipes by folded name; of two that fold alike the older one counts.
    QHash<QString, std::int64_t> recipeIds;
    QHash<QString, Recipe> recipes;
    for (const RowMap& row : Sql::rawQuery(db, QStringLiteral("select * from name4 order by id"))) {
        const Name4 header = Name4::fromRow(row);
        const QString key = foldedName(header.name);
        if (recipes.contains(key))
            continue;
        recipeIds.insert(key, header.id.value_or(0));
        recipes.insert(key, Recipe{header.weight, {}});
    }
    // Only the recipes planned, and those in them at any depth, are read to the ingredient.
    QHash<QString, Recipe> needed;
    QList<QString> waiting;
    QSet<QString> namesSeen;
    QSet<QString> keysSeen;
    const auto need = [&](const QString& name) {
        if (namesSeen.contains(name))
            return;
        namesSeen.insert(name);
        const QString key = foldedName(name);
        if (!keysSeen.contains(key) && recipes.contains(key)) {
            keysSeen.insert(key);
            waiting.append(key);
        }
    };
    for (const Eat& e : planned)
        need(e.name);
    if (view == RecipeView::Dishes) {
        // Dishes are never opened: their headers tell them apart.
        for (const QString& key : waiting)
            needed.insert(key, recipes.value(key));
        return build(planned, needed, view);
    }
    EntryRows ingredients(db, QStringLiteral("eat4"), "where day = ? order by clock, name, id");
    while (!waiting.isEmpty()) {
        const QString key = waiting.takeLast();
        Recipe recipe = recipes.value(key);
        ingredients.bind(1, recipeIds.value(key));
        while (ingredients.next())
            recipe.ingredients.append(ingredients.entry());
        ingredients.reset();
        for (const Eat& ingredient : recipe.ingredients)
            need(ingredient.name);
        needed.insert(key, recipe);
    }
    return build(planned, needed, view);
}

// Hashes what a shopper sees: folded name, whole grams, days and dish mark, in row order. A sum
// going from 299.6 to 299.9 g still shows 300 and leaves the signature unchanged, and so does a
// change of letter case.
QString signature(const QList<ShoppingRow>& rows) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const ShoppingRow& row : rows) {
        hash.addData(foldedName(row.name).toUtf8());
        hash.addData(
            QStringLiteral("\t%1\t%2\t%3\n").arg(row.whole).arg(row.days).arg(row.dish ? 1 : 0).toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex());
}

QString rowMark(const ShoppingRow& row) {
    return QStringLiteral("%1/%2/%3").arg(row.whole).arg(row.days).arg(row.dish ? 1 : 0);
}

QString title(std::int64_t firstDay, std::int64_t lastDay) {
    const QString first = DayArithmetic::calendarDate(firstDay).toString(QStringLiteral("dd.MM.yyyy"));
    if (lastDay == firstDay)
        return QStringLiteral("Список покупок на ") + first;
    return QStringLiteral("Список покупок ") + first + QStringLiteral(" – ") +
           DayArithmetic::calendarDate(lastDay).toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace Shopping

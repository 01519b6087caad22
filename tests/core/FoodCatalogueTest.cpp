// Checks of the base catalogue data/foods.csv as a whole, and of the shipped database made from it.

#include "TestSupport.h"
#include "core/catalogue/FoodCsv.h"
#include "core/store/SqlAccess.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Energy rule of the catalogue (also stated in the file's header): a row without a note has
//   |calo − (4 × prote + 9 × fat + 4 × carb)| ≤ max(15 kcal, 15 % of calo).
constexpr double energyToleranceKcal = 15;
constexpr double energyToleranceShare = 0.15;

// Reasons a row's energy may leave the rule, written in its note column.
const QStringList energyExceptions{QStringLiteral("alcohol"), QStringLiteral("organic-acids"),
                                   QStringLiteral("polyols"), QStringLiteral("fibre")};

// Sources other than a USDA number: Russian tables, package labels, dishes computed from rows.
const QStringList sourceTags{QStringLiteral("ttl"), QStringLiteral("label"), QStringLiteral("recipe")};

const FoodCsv& catalogue() {
    static const FoodCsv csv = FoodCsv::load(QStringLiteral(PELMORA_SOURCE_DIR "/data/foods.csv"));
    return csv;
}

QString where(const FoodCsvRow& row) {
    return QStringLiteral("line %1 \"%2\"").arg(row.line).arg(row.name);
}

// Every problem in one message, so a broken file shows all its bad rows at once.
std::string report(const QStringList& problems) {
    return problems.join(u'\n').toStdString();
}

bool energyWithinTolerance(const FoodCsvRow& row) {
    const double fromMacros = 4 * row.prote + 9 * row.fat + 4 * row.carb;
    return std::abs(row.calo - fromMacros) <= std::max(energyToleranceKcal, energyToleranceShare * row.calo);
}

// How search sees a name: letter case and "ё" do not matter.
QString searchKey(const QString& name) {
    return name.toUpper().replace(u'Ё', u'Е');
}

struct Ingredient {
    QString name;
    double grams = 0;
};

struct Recipe {
    QList<Ingredient> ingredients;
    double cookedWeight = 0;
};

// "name grams; name grams; ... → cooked weight"; nullopt when the text does not read so.
std::optional<Recipe> readRecipe(const QString& text) {
    const QStringList sides = text.split(QStringLiteral(" → "));
    if (sides.size() != 2)
        return std::nullopt;
    Recipe recipe;
    bool ok = false;
    recipe.cookedWeight = sides.at(1).toDouble(&ok);
    if (!ok || recipe.cookedWeight <= 0)
        return std::nullopt;
    for (const QString& item : sides.at(0).split(QStringLiteral("; "))) {
        const qsizetype space = item.lastIndexOf(u' ');
        Ingredient ingredient{item.left(space), item.mid(space + 1).toDouble(&ok)};
        if (space <= 0 || !ok || ingredient.grams <= 0)
            return std::nullopt;
        recipe.ingredients.append(ingredient);
    }
    return recipe;
}

} // namespace

TEST(FoodCatalogue, HasItsColumnsAndAtLeastAThousandFoods) {
    EXPECT_EQ(catalogue().header,
              QStringList({"name", "prote", "fat", "carb", "calo", "source", "note", "recipe"}));
    EXPECT_GE(catalogue().rows.size(), 1000);
}

TEST(FoodCatalogue, ValuesArePhysicallyPossible) {
    QStringList problems;
    for (const FoodCsvRow& row : catalogue().rows) {
        // Written as "inside" so that NaN fails too.
        const auto grams = [](double v) { return v >= 0 && v <= 100; };
        if (!grams(row.prote) || !grams(row.fat) || !grams(row.carb))
            problems << where(row) + QStringLiteral(": grams outside 0..100");
        if (!(row.calo >= 0 && row.calo <= 900))
            problems << where(row) + QStringLiteral(": kcal outside 0..900");
        // Three values rounded to 0.1 g each may add up to 0.15 g more than the food has.
        if (!(row.prote + row.fat + row.carb <= 100.15))
            problems << where(row) + QStringLiteral(": protein + fat + carbohydrate above 100 g");
    }
    EXPECT_TRUE(problems.isEmpty()) << report(problems);
}

TEST(FoodCatalogue, NamesAreUniqueAndWrittenLikeASentence) {
    QStringList problems;
    QHash<QString, int> firstLine;
    for (const FoodCsvRow& row : catalogue().rows) {
        if (row.name.isEmpty() || row.name != row.name.trimmed() || !row.name.at(0).isUpper())
            problems << where(row) + QStringLiteral(": not a name starting with a capital letter");
        // The search field refuses two spaces in a row, so such a name could not be typed.
        if (row.name.contains(QStringLiteral("  ")))
            problems << where(row) + QStringLiteral(": two spaces in a row");
        const QString key = searchKey(row.name);
        if (firstLine.contains(key))
            problems << where(row) + QStringLiteral(": same name as line %1").arg(firstLine.value(key));
        else
            firstLine.insert(key, row.line);
    }
    EXPECT_TRUE(problems.isEmpty()) << report(problems);
}

TEST(FoodCatalogue, SourcesAreUsdaNumbersOrKnownTags) {
    static const QRegularExpression ndbNumber(QStringLiteral("^[0-9]{5}$"));
    QStringList problems;
    for (const FoodCsvRow& row : catalogue().rows) {
        if (!ndbNumber.match(row.source).hasMatch() && !sourceTags.contains(row.source))
            problems << where(row) + QStringLiteral(": unknown source \"%1\"").arg(row.source);
        const bool hasRecipe = !catalogue().extraValue(row, QStringLiteral("recipe")).isEmpty();
        if (hasRecipe != (row.source == QStringLiteral("recipe")))
            problems << where(row) + QStringLiteral(": a recipe goes with source recipe and only there");
    }
    EXPECT_TRUE(problems.isEmpty()) << report(problems);
}

TEST(FoodCatalogue, EnergyFollowsProteinFatAndCarbohydrateSaveNotedExceptions) {
    QStringList problems;
    for (const FoodCsvRow& row : catalogue().rows) {
        const QString note = catalogue().extraValue(row, QStringLiteral("note"));
        const bool within = energyWithinTolerance(row);
        if (note.isEmpty() && !within)
            problems << where(row) + QStringLiteral(": %1 kcal does not follow 4/9/4").arg(row.calo);
        if (!note.isEmpty() && !energyExceptions.contains(note))
            problems << where(row) + QStringLiteral(": unknown note \"%1\"").arg(note);
        // An exception only where one is needed, so a note cannot hide a later typing error.
        if (!note.isEmpty() && within)
            problems << where(row) + QStringLiteral(": note \"%1\" but the energy follows 4/9/4").arg(note);
    }
    EXPECT_TRUE(problems.isEmpty()) << report(problems);
}

TEST(FoodCatalogue, DishesAddUpFromTheirIngredients) {
    QHash<QString, const FoodCsvRow*> byName;
    for (const FoodCsvRow& row : catalogue().rows)
        byName.insert(row.name, &row);

    QStringList problems;
    for (const FoodCsvRow& row : catalogue().rows) {
        const QString text = catalogue().extraValue(row, QStringLiteral("recipe"));
        if (text.isEmpty())
            continue;
        const std::optional<Recipe> recipe = readRecipe(text);
        if (!recipe) {
            problems << where(row) + QStringLiteral(": unreadable recipe \"%1\"").arg(text);
            continue;
        }
        double prote = 0, fat = 0, carb = 0, calo = 0;
        for (const Ingredient& ingredient : recipe->ingredients) {
            const FoodCsvRow* food = byName.value(ingredient.name);
            if (food == nullptr || food == &row) {
                problems << where(row) + QStringLiteral(": no ingredient \"%1\"").arg(ingredient.name);
                continue;
            }
            prote += food->prote * ingredient.grams;
            fat += food->fat * ingredient.grams;
            carb += food->carb * ingredient.grams;
            calo += food->calo * ingredient.grams;
        }
        const double w = recipe->cookedWeight;
        // The file holds the sums rounded to 0.1 g and 1 kcal.
        const auto near = [](double stored, double computed, double step) {
            return std::abs(stored - computed) <= step / 2 + 1e-6;
        };
        if (!near(row.prote, prote / w, 0.1) || !near(row.fat, fat / w, 0.1) ||
            !near(row.carb, carb / w, 0.1) || !near(row.calo, calo / w, 1))
            problems << where(row) + QStringLiteral(": ingredients give %1 / %2 / %3 / %4")
                                         .arg(prote / w, 0, 'f', 2)
                                         .arg(fat / w, 0, 'f', 2)
                                         .arg(carb / w, 0, 'f', 2)
                                         .arg(calo / w, 0, 'f', 1);
    }
    EXPECT_TRUE(problems.isEmpty()) << report(problems);
}

TEST(ShippedDatabase, HoldsExactlyTheCatalogueAndNoUserData) {
    TestDatabase s;
    Connection& db = s->database.connection();

    const QList<RowMap> foods =
        Sql::rawQuery(db, QStringLiteral("select name, prote, fat, carb, calo from food order by id"));
    const QList<FoodCsvRow>& rows = catalogue().rows;
    ASSERT_EQ(foods.size(), rows.size());
    QStringList problems;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const RowMap& food = foods.at(i);
        const FoodCsvRow& row = rows.at(i);
        if (food.value(QStringLiteral("name")).toString() != row.name ||
            food.value(QStringLiteral("prote")).toDouble() != row.prote ||
            food.value(QStringLiteral("fat")).toDouble() != row.fat ||
            food.value(QStringLiteral("carb")).toDouble() != row.carb ||
            food.value(QStringLiteral("calo")).toDouble() != row.calo)
            problems << where(row) + QStringLiteral(": database row %1 is \"%2\" %3 / %4 / %5 / %6")
                                         .arg(i + 1)
                                         .arg(food.value(QStringLiteral("name")).toString())
                                         .arg(food.value(QStringLiteral("prote")).toDouble())
                                         .arg(food.value(QStringLiteral("fat")).toDouble())
                                         .arg(food.value(QStringLiteral("carb")).toDouble())
                                         .arg(food.value(QStringLiteral("calo")).toDouble());
    }
    EXPECT_TRUE(problems.isEmpty()) << report(problems);

    // A new user starts without a profile (the program makes the default one) and with no entries.
    for (const char* table : {"profile", "eat", "eat2", "eat4", "food2", "name2", "name4", "notes"})
        EXPECT_EQ(Sql::rawQuery(db, QStringLiteral("select count(*) as n from %1").arg(QLatin1String(table)))
                      .first()
                      .value(QStringLiteral("n"))
                      .toInt(),
                  0)
            << table;
}

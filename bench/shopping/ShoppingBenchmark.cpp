// The shopping list of a year (366 days of 15 entries) read from a real database and summed.

#include "DiaryGenerator.h"
#include "core/app/DayArithmetic.h"
#include "core/shopping/ShoppingList.h"
#include "core/store/DatabaseFile.h"
#include "core/store/Name4.h"
#include "core/store/Stores.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Ingredients differ only in name and weight; the nutrient values are the same for each. The name
// is read as UTF-8.
Eat ingredient(const char* name, double weight) {
    Eat e;
    e.name = QString::fromUtf8(name);
    e.weight = weight;
    e.prote = 2;
    e.fat = 1;
    e.carb = 10;
    e.calo = 60;
    return e;
}

// One diary for every benchmark of the run; two of its daily foods are recipes.
struct Year {
    // Declaration order matters: the stores are built on the database, which lives in the folder,
    // and destruction runs in reverse, so the folder goes last.
    QTemporaryDir folder;
    std::unique_ptr<DatabaseFile> database;
    std::unique_ptr<Stores> stores;
    std::int64_t today = DayArithmetic::dayNumber(QDateTime::currentDateTime());
    // Counting both ends, today - 365 to today is 366 days, matching shape.days below.
    std::int64_t first = today - 365;

    Year()
        : database(std::make_unique<DatabaseFile>(folder.path())),
          stores(std::make_unique<Stores>(*database)) {
        DiaryGenerator::Shape shape;
        shape.days = 366;
        shape.skippedShare = 0;
        DiaryGenerator::fill(database->connection(), today, shape);
        Name4 soup;
        soup.name = QStringLiteral("Борщ");
        soup.weight = 2000;
        // The cooked weight of 2000 differs from the ingredients' sum, 300 + 400 + 300 + 500 =
        // 1500.
        stores->recipes.createRecipe(soup, {ingredient("Свёкла", 300), ingredient("Капуста", 400),
                                            ingredient("Картофель", 300), ingredient("Говядина", 500)});
        Name4 vegetables;
        vegetables.name = QStringLiteral("Овощи тушёные"); // no cooked weight: the ingredients' sum
        stores->recipes.createRecipe(
            vegetables, {ingredient("Кабачок", 300), ingredient("Морковь", 150), ingredient("Капуста", 200)});
    }
    // Built on the first call and then reused, so later runs skip the filling and keep the same
    // day range even if midnight passes.
    static Year& get() {
        static Year year;
        return year;
    }
};

void BM_ShoppingListOfAYear(benchmark::State& state) {
    // Fetched before the loop, which keeps building the diary out of the measured time.
    Year& year = Year::get();
    const auto view = state.range(0) == 0 ? Shopping::RecipeView::Ingredients : Shopping::RecipeView::Dishes;
    std::size_t rows = 0;
    for (auto _ : state) {
        const QList<ShoppingRow> list =
            Shopping::load(year.database->connection(), year.first, year.today, view);
        rows = static_cast<std::size_t>(list.size());
        benchmark::DoNotOptimize(rows);
    }
    // The parentheses are needed because + binds tighter than ?:. The row count comes from the
    // last iteration.
    state.SetLabel((view == Shopping::RecipeView::Ingredients ? "ingredients, " : "dishes, ") +
                   std::to_string(rows) + " rows");
}
BENCHMARK(BM_ShoppingListOfAYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

// The product search runs on every keystroke, so one query must fit in a frame (16 ms). This
// measures the whole search of scope 0 ("Везде") over a generated catalogue of 100,000 products:
// once through the program's connection (Unicode upper() and LIKE, the search index) and once on
// the file without its index on a connection with SQLite's stock functions, which fold ASCII
// letters only, so that each source is read by the plain query. It also measures what the search index costs:
// the time to insert the shipped catalogue and 100,000 products with and without it, and the file size
// (counter "file_kb").
//   cmake -B build -DPELMORA_BUILD_BENCH=ON && cmake --build build --target pelmora_search_bench
//   build/bench/search/pelmora_search_bench

#include "core/catalogue/FoodCsv.h"
#include "core/catalogue/ProductSearch.h"
#include "core/store/DatabaseFile.h"
#include "core/store/SearchIndex.h"
#include "core/store/SqlAccess.h"
#include "core/store/SqlFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int productCount = 100'000;

const char* const nouns[] = {
    "Молоко",  "Сыр",      "Творог",  "Кефир",    "Йогурт",   "Сметана",  "Масло",     "Хлеб",    "Батон",
    "Булка",   "Гречка",   "Рис",     "Овсянка",  "Пшено",    "Макароны", "Картофель", "Свёкла",  "Морковь",
    "Капуста", "Лук",      "Огурец",  "Помидор",  "Перец",    "Яблоко",   "Груша",     "Банан",   "Апельсин",
    "Курица",  "Говядина", "Свинина", "Индейка",  "Рыба",     "Лосось",   "Треска",    "Сельдь",  "Яйцо",
    "Колбаса", "Сосиски",  "Ветчина", "Пельмени", "Вареники", "Блины",    "Сырники",   "Борщ",    "Щи",
    "Солянка", "Плов",     "Котлета", "Салат",    "Винегрет", "Печенье",  "Пряник",    "Шоколад", "Мёд",
    "Варенье", "Сок",      "Компот",  "Чай",      "Кофе",     "Орехи"};
const char* const adjectives[] = {
    "отварной",    "жареный",      "тушёный",          "запечённый", "свежий",          "сушёный",
    "копчёный",    "солёный",      "маринованный",     "твёрдый",    "мягкий",          "обезжиренный",
    "домашний",    "фермерский",   "деревенский",      "топлёное",   "пастеризованное", "цельнозерновой",
    "ржаной",      "пшеничный",    "сладкий",          "острый",     "постный",         "детский",
    "диетический", "замороженный", "консервированный", "в томате",   "с сахаром",       "без сахара"};
const char* const latinNames[] = {"Milk shake",    "Cheddar cheese", "Greek yogurt",   "Corn flakes",
                                  "Peanut butter", "Orange juice",   "Milk chocolate", "Tomato ketchup",
                                  "Cream cheese",  "Protein bar"};

struct Product {
    const char* table;
    QString name;
    double prote, fat, carb, calo;
};

// `productCount` products: 1 % recipes, 4 % own products, the rest base products, about one in
// ten a Latin name.
const QList<Product>& generatedProducts() {
    static const QList<Product> products = [] {
        QList<Product> made;
        QRandomGenerator random(42);
        for (int i = 0; i < productCount; ++i) {
            QString name;
            if (random.bounded(10) == 0) {
                name = QString::fromUtf8(latinNames[random.bounded(int(std::size(latinNames)))]);
            } else {
                name = QString::fromUtf8(nouns[random.bounded(int(std::size(nouns)))]) + u' ' +
                       QString::fromUtf8(adjectives[random.bounded(int(std::size(adjectives)))]);
            }
            name += QStringLiteral(" %1").arg(random.bounded(1000));
            const int kind = random.bounded(100);
            const char* table = kind < 1 ? "name4" : kind < 5 ? "food2" : "food";
            made.append({table, name, random.bounded(30.0), random.bounded(30.0), random.bounded(60.0),
                         random.bounded(600.0)});
        }
        return made;
    }();
    return products;
}

// The base catalogue the program ships.
const QList<Product>& shippedProducts() {
    static const QList<Product> products = [] {
        QList<Product> made;
        for (const FoodCsvRow& row : FoodCsv::load(QStringLiteral(PELMORA_FOODS)).rows)
            made.append({"food", row.name, row.prote, row.fat, row.carb, row.calo});
        return made;
    }();
    return products;
}

void createTables(SQLite::Database& db) {
    QFile schemaFile(QStringLiteral(PELMORA_SCHEMA));
    if (!schemaFile.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the schema");
    db.exec(schemaFile.readAll().toStdString());
}

void insertProducts(SQLite::Database& db, const QList<Product>& products) {
    SQLite::Transaction transaction(db);
    for (const Product& product : products) {
        Sql::rawUpdate(db,
                       QStringLiteral("insert into %1 (name, prote, fat, carb, calo) values (?, ?, ?, ?, ?)")
                           .arg(QLatin1String(product.table)),
                       {product.name, product.prote, product.fat, product.carb, product.calo});
    }
    transaction.commit();
}

// A catalogue file of the generated products without the search index, as an older version made
// it; made once per run.
QString catalogueFile() {
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("catalogue.db"));
        SQLite::Database db(file.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        createTables(db);
        insertProducts(db, generatedProducts());
        return file;
    }();
    return path;
}

struct Query {
    const char* label;
    const char* text;
};

const Query queries[] = {
    {"empty", ""},
    {"cyrillic 1 word", "молоко"},
    {"cyrillic 2 words", "сыр твердый"},
    {"latin 1 word", "milk"},
    {"latin 2 words", "milk shake"},
    {"no match", "щавель"},
    {"common part", "ный"},
    {"no match, 2 letters", "щз"},
};

SQLite::Database& connection(bool stock) {
    if (stock) {
        static SQLite::Database plain(catalogueFile().toStdString(), SQLite::OPEN_READONLY);
        return plain;
    }
    // The program's own way in: DatabaseFile copies the file, installs its functions and makes the
    // search index the older file lacks.
    static QTemporaryDir folder;
    static DatabaseFile file(folder.path(), catalogueFile());
    return file.connection();
}

void searchEverywhere(benchmark::State& state) {
    const bool stock = state.range(0) == 1;
    const Query& query = queries[state.range(1)];
    SQLite::Database& db = connection(stock);
    const ProductSearch::Words words = ProductSearch::wordsOf(QString::fromUtf8(query.text));
    qsizetype rows = 0;
    for (auto _ : state) {
        const QList<Food> found = ProductSearch::find(db, 0, words);
        rows = found.size();
        benchmark::DoNotOptimize(found.constData());
    }
    state.SetLabel(std::string(query.label) + (stock ? ", stock functions" : ", program's functions") + ", " +
                   std::to_string(rows) + " rows");
}

// Inserting the products into a new database in one transaction, with the search index (1) or
// without (0).
void insertCatalogue(benchmark::State& state) {
    const bool generated = state.range(0) == 1;
    const bool indexed = state.range(1) == 1;
    const QList<Product>& products = generated ? generatedProducts() : shippedProducts();
    QTemporaryDir folder;
    const std::string file = folder.filePath(QStringLiteral("insert.db")).toStdString();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(QString::fromStdString(file));
        auto db = std::make_unique<SQLite::Database>(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        createTables(*db);
        SqlFunctions::install(*db);
        if (indexed)
            SearchIndex::ensure(*db);
        state.ResumeTiming();
        insertProducts(*db, products);
        state.PauseTiming();
        db->exec("VACUUM");
        db.reset();
        state.ResumeTiming();
    }
    state.counters["file_kb"] = double(QFileInfo(QString::fromStdString(file)).size()) / 1024;
    state.SetLabel(std::to_string(products.size()) + (generated ? " generated" : " shipped") +
                   (indexed ? " products, with the index" : " products, without the index"));
}

} // namespace

BENCHMARK(insertCatalogue)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"generated", "indexed"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& times) {
                            return *std::min_element(times.begin(), times.end());
                        })
    ->ReportAggregatesOnly(true);

BENCHMARK(searchEverywhere)
    ->ArgsProduct({{0, 1}, benchmark::CreateDenseRange(0, int(std::size(queries)) - 1, 1)})
    ->ArgNames({"stock", "query"})
    ->Unit(benchmark::kMillisecond)
    // The machine is shared: the fastest of a few runs is the figure least disturbed by others.
    ->Repetitions(5)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& times) {
                            return *std::min_element(times.begin(), times.end());
                        })
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    // The catalogue and both connections are made before anything is measured.
    connection(false);
    connection(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The product search runs on every keystroke: one query should take at most 2 ms. This measures
// the whole search of scope 0 ("Везде") and the products list's filter over a generated catalogue
// of 100,000 products and over the shipped one: through the program's connection (names in
// search form kept in memory), and, for comparison, by the plain query on a connection with
// SQLite's stock functions (which fold ASCII letters only). It also measures bulk inserts of 10,000
// and 100,000 products: their time, the file's size ("file_kb") and the bytes written to the
// database's files per byte of the file ("written_per_byte").
//   cmake -B build -DPELMORA_BUILD_BENCH=ON && cmake --build build --target pelmora_search_bench
//   build/bench/search/pelmora_search_bench

#include "core/catalogue/FoodCsv.h"
#include "core/catalogue/ProductSearch.h"
#include "core/store/DatabaseFile.h"
#include "core/store/ProductStore.h"
#include "core/store/SearchIndex.h"
#include "core/store/SqlAccess.h"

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

void insertProducts(Connection& db, const QList<Product>& products) {
    SQLite::Transaction transaction(db);
    for (const Product& product : products) {
        Sql::rawUpdate(db,
                       QStringLiteral("insert into %1 (name, prote, fat, carb, calo) values (?, ?, ?, ?, ?)")
                           .arg(QLatin1String(product.table)),
                       {product.name, product.prote, product.fat, product.carb, product.calo});
    }
    transaction.commit();
}

// A catalogue file of the generated (1) or the shipped (0) products; made once per run.
QString catalogueFile(bool generated) {
    static QTemporaryDir folder;
    const QString file =
        folder.filePath(generated ? QStringLiteral("generated.db") : QStringLiteral("shipped.db"));
    if (!QFileInfo::exists(file)) {
        Connection db(file.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        createTables(db);
        insertProducts(db, generated ? generatedProducts() : shippedProducts());
    }
    return file;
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
    {"2 letters", "мо"},
    {"rare word", "фермерский 77"},
};

// The program's own way in (DatabaseFile: the names kept in memory for its connection), or a
// plain connection with SQLite's stock functions.
DatabaseFile& programFile(bool generated) {
    static QTemporaryDir folder;
    static DatabaseFile shipped(folder.filePath(QStringLiteral("shipped")), catalogueFile(false));
    static DatabaseFile made(folder.filePath(QStringLiteral("generated")), catalogueFile(true));
    return generated ? made : shipped;
}

SQLite::Database& plainConnection(bool generated) {
    static SQLite::Database plainShipped(catalogueFile(false).toStdString(), SQLite::OPEN_READONLY);
    static SQLite::Database plainGenerated(catalogueFile(true).toStdString(), SQLite::OPEN_READONLY);
    return generated ? plainGenerated : plainShipped;
}

void searchEverywhere(benchmark::State& state) {
    const bool stock = state.range(0) == 1;
    const bool generated = state.range(1) == 1;
    const Query& query = queries[state.range(2)];
    const ProductSearch::Words words = ProductSearch::wordsOf(QString::fromUtf8(query.text));
    const QString first = QLatin1Char('%') + words.first + QLatin1Char('%');
    const QString second = QLatin1Char('%') + words.second + QLatin1Char('%');
    SQLite::Database& plain = plainConnection(generated);
    SearchIndex& index = programFile(generated).connection().searchIndex();
    qsizetype rows = 0;
    for (auto _ : state) {
        if (stock) {
            const QList<RowMap> found = Sql::rawQuery(plain, ProductSearch::sqlText(0),
                                                      {first, second, first, second, first, second});
            rows = found.size();
        } else {
            const QList<Food> found = ProductSearch::find(index, 0, words);
            rows = found.size();
        }
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::string(query.label) + (generated ? ", 100k" : ", shipped") +
                   (stock ? ", plain query, stock functions" : ", program") + ", " + std::to_string(rows) +
                   " rows");
}

// The products list's filter ("Продукты", base products), as the program does it.
void filterProducts(benchmark::State& state) {
    const bool generated = state.range(0) == 1;
    const Query& query = queries[state.range(1)];
    ProductStore products(programFile(generated));
    const ProductSearch::Words words = ProductSearch::wordsOf(QString::fromUtf8(query.text));
    qsizetype rows = 0;
    for (auto _ : state) {
        const QList<Food> found = products.listProducts(ProductStore::Table::Base, words);
        rows = found.size();
        benchmark::DoNotOptimize(found.constData());
    }
    state.SetLabel(std::string(query.label) + (generated ? ", 100k" : ", shipped") + ", " +
                   std::to_string(rows) + " rows");
}

// Bytes this process has written through write calls so far (Linux).
double writtenBytes() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("wchar:"))
            return line.mid(6).trimmed().toDouble();
    }
    return 0;
}

// Inserting `count` generated products into a new database in one transaction.
void insertCatalogue(benchmark::State& state) {
    const int count = int(state.range(0));
    const QList<Product> products = generatedProducts().mid(0, count);
    QTemporaryDir folder;
    const std::string file = folder.filePath(QStringLiteral("insert.db")).toStdString();
    double written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(QString::fromStdString(file));
        auto db = std::make_unique<Connection>(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        createTables(*db);
        const double before = writtenBytes();
        state.ResumeTiming();
        insertProducts(*db, products);
        state.PauseTiming();
        written = writtenBytes() - before;
        db.reset();
        state.ResumeTiming();
    }
    const double size = double(QFileInfo(QString::fromStdString(file)).size());
    state.counters["file_kb"] = size / 1024;
    state.counters["written_per_byte"] = size > 0 ? written / size : 0;
    state.SetLabel(std::to_string(products.size()) + " generated products");
}

} // namespace

BENCHMARK(insertCatalogue)
    ->Arg(10'000)
    ->Arg(100'000)
    ->ArgNames({"products"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& times) {
                            return *std::min_element(times.begin(), times.end());
                        })
    ->ReportAggregatesOnly(true);

BENCHMARK(searchEverywhere)
    ->ArgsProduct({{0, 1}, {0, 1}, benchmark::CreateDenseRange(0, int(std::size(queries)) - 1, 1)})
    ->ArgNames({"stock", "generated", "query"})
    ->Unit(benchmark::kMillisecond)
    // The machine is shared: the fastest of a few runs is the figure least disturbed by others.
    ->Repetitions(5)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& times) {
                            return *std::min_element(times.begin(), times.end());
                        })
    ->ReportAggregatesOnly(true);

BENCHMARK(filterProducts)
    ->ArgsProduct({{0, 1}, benchmark::CreateDenseRange(0, int(std::size(queries)) - 1, 1)})
    ->ArgNames({"generated", "query"})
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
    for (const bool generated : {false, true}) {
        plainConnection(generated);
        programFile(generated).connection().searchIndex().load();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

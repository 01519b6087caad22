/*
 * Supplies values at or beyond the edge of what a row may hold, and writes them straight into a
 * database file. Each case has a column, a value and two pairs of expected number and message, the
 * first for a row of a day, the second for one of a recipe. writeOutOfRange stores a valid row and
 * then spoils that column; columnValue picks the same column out of an Eat for comparing.
 */
#include "OutOfRangeRows.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <cstring>
#include <stdexcept>

const QList<OutOfRangeEntry>& outOfRangeEntries() {
    // The slots show why there are two pairs: 7 becomes 4 in a day but 0 in a recipe, and 3 is
    // kept in a day but becomes 0 in a recipe.
    static const QList<OutOfRangeEntry> cases = {
        {"a negative weight", "weight", "-100", 0, "значение «вес» вне допустимых пределов и принято за 0", 0,
         "значение «вес» вне допустимых пределов и принято за 0"},
        {"negative kcal", "calo", "-500", 0, "значение «ккал» вне допустимых пределов и принято за 0", 0,
         "значение «ккал» вне допустимых пределов и принято за 0"},
        {"a hair below no protein", "prote", "-0.01", 0,
         "значение «белки» вне допустимых пределов и принято за 0", 0,
         "значение «белки» вне допустимых пределов и принято за 0"},
        {"a slot after the last", "clock", "7", 4,
         "значение «приём пищи» вне допустимых пределов и принято за «Ужин»", 0,
         "значение «приём пищи» вне допустимых пределов и принято за 0"},
        {"a slot before the first", "clock", "-1", 0,
         "значение «приём пищи» вне допустимых пределов и принято за «Завтрак»", 0,
         "значение «приём пищи» вне допустимых пределов и принято за 0"},
        {"a day's slot in a recipe", "clock", "3", 3, "", 0,
         "значение «приём пищи» вне допустимых пределов и принято за 0"},
        {"infinite kcal", "calo", "9e999", 0, "значение «ккал» не читается и принято за 0", 0,
         "значение «ккал» не читается и принято за 0"},
        {"a weight of 300 digits", "weight", "1e300", 0, "значение «вес» не читается и принято за 0", 0,
         "значение «вес» не читается и принято за 0"},
        {"minus infinite fat", "fat", "-9e999", 0, "значение «жиры» не читается и принято за 0", 0,
         "значение «жиры» не читается и принято за 0"},
        {"the largest amount a food has", "carb", "1e9", 1e9, "", 1e9, ""},
    };
    return cases;
}

// Takes the column names the cases use. An unknown one throws, so a misspelt case cannot pass for
// a number.
double columnValue(const Eat& entry, const char* column) {
    const struct {
        const char* name;
        double value;
    } values[] = {{"clock", static_cast<double>(entry.clock)},
                  {"weight", entry.weight},
                  {"prote", entry.prote},
                  {"fat", entry.fat},
                  {"carb", entry.carb},
                  {"calo", entry.calo}};
    for (const auto& v : values) {
        if (std::strcmp(v.name, column) == 0)
            return v.value;
    }
    throw std::invalid_argument(std::string("no value column ") + column);
}

std::int64_t writeOutOfRange(const QString& path, const QString& table, std::int64_t owner,
                             const QString& name, const OutOfRangeEntry& entry) {
    // Opened without the create flag, so a wrong path throws instead of leaving a new empty
    // database.
    SQLite::Database other(path.toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Statement insert(other, "insert into " + table.toStdString() +
                                        " (day, clock, weight, name, prote, fat, carb, calo) "
                                        "values (?, ?, 200, ?, 10, 5, 20, 150)");
    insert.bind(1, static_cast<int64_t>(owner));
    insert.bind(2, table == u"eat4" ? 0 : 2);
    insert.bind(3, name.toStdString());
    insert.exec();
    const std::int64_t id = other.getLastInsertRowid();
    // The value goes in as SQL text, not as a bound number, so SQLite itself turns 9e999 into
    // infinity. The id confines the change to the row just inserted.
    other.exec("update " + table.toStdString() + " set " + entry.column + " = " + entry.value +
               " where id = " + std::to_string(id));
    return id;
}

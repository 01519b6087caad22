#pragma once

#include <QString>

#include <cstdint>

// One line of the shopping list: a food summed over the planned days.
struct ShoppingRow {
    QString name;           // as first written in the diary
    double grams = 0;       // the exact sum
    std::int64_t whole = 0; // grams rounded up to a whole gram: what is bought
    int days = 0;           // the days it is planned on
    bool dish = false;      // a recipe listed as the dish
    // Per 100 g, of all its entries together (their amounts summed over their grams; 0 when they
    // weigh nothing): what a workbook of the list carries.
    double prote = 0;
    double fat = 0;
    double carb = 0;
    double calo = 0;

    bool operator==(const ShoppingRow&) const = default;
};

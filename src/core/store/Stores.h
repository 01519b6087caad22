#pragma once

#include "DayStore.h"
#include "ListMode.h"
#include "ProductStore.h"
#include "ProfileStore.h"
#include "RationStore.h"
#include "RecipeStore.h"

class DatabaseFile;

// The data access of the program, one store per table family, all over the one database file.
// No store keeps data: every read goes to the file, so a reload sees the last write. Errors of
// the database (SQLite::Exception, DatabaseError) reach the caller; damaged values are read as 0
// and told through DamagedValues.
class Stores {
public:
    explicit Stores(DatabaseFile& file)
        : day(file), profile(file), rations(file), recipes(file), products(file) {}
    Stores(const Stores&) = delete;
    Stores& operator=(const Stores&) = delete;

    DayStore day;
    ProfileStore profile;
    RationStore rations;
    RecipeStore recipes;
    ProductStore products;

    // Into the entry table of the list: eat, eat2 or eat4. The Buffer has no table: throws.
    void saveEntry(ListMode mode, const Eat& entry);
    void deleteEntry(ListMode mode, std::int64_t id);
};

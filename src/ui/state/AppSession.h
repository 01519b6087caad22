#pragma once

#include "AppState.h"
#include "core/buffer/CalorieFitResult.h"
#include "core/nutrition/EntryRoute.h"
#include "core/recipes/RecipeOperations.h"
#include "core/store/DatabaseFile.h"
#include "core/store/NamedResult.h"
#include "core/store/Stores.h"
#include "ui/state/ActiveProfile.h"
#include "ui/state/AutoBackups.h"
#include "ui/state/DatabaseChanges.h"
#include "ui/state/EditHistory.h"
#include "ui/state/ExchangeBuffer.h"
#include "ui/state/ShownDay.h"

#include <QString>

#include <utility>

// Everything one run of the program works with: the database file and its stores, the owners of
// the data the screens show (the Buffer, the shown day, the profile, and the database's own change
// notices), the history of the changes made (Ctrl+Z), the automatic copies and the shared
// view state. Tests make fresh
// sessions on temporary folders.
//
// Every change of data the window makes goes through the operations below: each calls the core's
// operation as one step of the history. A screen reads through the stores, and never writes
// through them or the Buffer itself: a change made there could not be taken back.
class AppSession {
public:
    // `dataFolder` empty: the platform's application-data folder.
    explicit AppSession(const QString& dataFolder = QString());
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    DatabaseFile database;
    Stores stores;
    DatabaseChanges changes;
    ExchangeBuffer buffer;
    EditHistory history;
    ShownDay day;
    ActiveProfile profile;
    AutoBackups autoBackups;
    AppState state;

    // Entries of the day, a ration, a recipe or the Buffer.
    // Into the list `route` names: its table, or the Buffer in memory (by position).
    void saveEntry(const EntryRoute& route, const Eat& entry);
    void deleteEntry(ListMode mode, std::int64_t id);
    // `marked` out of the list of `mode`.
    int deleteEntries(ListMode mode, const QList<Eat>& marked);
    // Every entry of `day`; returns how many went.
    int deleteDayEntries(std::int64_t day);
    // The Buffer into the shown day.
    void insertIntoDay();
    // The ration's entries on `count` days from `firstDay`; returns the entries written.
    int addRationToDays(std::int64_t rationId, std::int64_t firstDay, int count);

    // The Buffer.
    // Runs `change` on the Buffer's entries (a copy of a list added, a workbook read into it).
    template <typename Change>
    auto editBuffer(Change&& change) -> std::invoke_result_t<Change, QList<Eat>&> {
        return history.record(EditHistory::Reach::Buffer, std::forward<Change>(change));
    }
    void clearBuffer();
    // Calorie Fit of the Buffer to the limit in force: the weights of `fitted` change, those of
    // `kept` (the entries the user marked) stay.
    CalorieFitResult calorieFit(const QList<Eat>& kept, const QList<Eat>& fitted);

    // Rations.
    NamedResult createRation(const QString& name, const QList<Eat>& entries);
    // The refusal; empty when renamed.
    QString renameRation(std::int64_t rationId, const QString& name);
    NamedResult copyRation(std::int64_t rationId, const QString& name);
    // Each ration with its entries, as one step.
    void deleteRations(const QList<std::int64_t>& rationIds);
    // The Buffer into the ration; returns the number added.
    int addBufferToRation(std::int64_t rationId);

    // Recipes.
    NamedResult createRecipe(const QString& name, const QList<Eat>& ingredients, const QString& desc,
                             double cookedWeight);
    QString renameRecipe(std::int64_t recipeId, const QString& name);
    NamedResult copyRecipe(std::int64_t recipeId, const QString& name);
    void deleteRecipes(const QList<std::int64_t>& recipeIds);
    // The header stored with the new cooked weight, or description; returns it as stored.
    Name4 setCookedWeight(const Name4& recipe, double weight);
    Name4 setDescription(const Name4& recipe, const QString& description);
    Recipes::Added addBufferToRecipe(const Name4& recipe);

    // Products of the catalogue.
    // The product editor's save (ProductStore::replaceProduct); returns the row's id.
    std::int64_t saveProduct(ProductStore::Table table, std::optional<std::int64_t> oldId, const Food& food);
    // False, and nothing written, when the name is taken.
    bool copyProduct(ProductStore::Table table, const Food& product, const QString& name);
    void deleteProduct(ProductStore::Table table, std::int64_t id);
    int deleteAllProducts(ProductStore::Table table);
    // ProductStore::insertProductsInChunks: the groups that went in are one step.
    ProductStore::ChunkedInsert insertProducts(ProductStore::Table table, const QList<Eat>& entries,
                                               const ProductStore::Progress& progress);

    // The profile as stored now, changed by `change` alone (ActiveProfile::edit), and the body
    // weight and note of a day.
    void editProfile(const std::function<void(Profile&)>& change);
    // The shown day's weight.
    void setWeight(double weight);
    // The note of `day`; a note written in several pauses of typing is one step.
    void setNote(std::int64_t day, const QString& note);
};

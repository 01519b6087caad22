/*
 * Turns the changes the window asks for into calls of history.record: a Reach says whether the
 * step touches the database or the Buffer alone, and a callable does the work on the Buffer's
 * entries it is handed. What the callable returns, such as a count, a refusal or a changed header,
 * comes back through record to the caller. The callables capture by reference, so they must run
 * before record returns and must not be kept for later. Entry operations choose their target by
 * ListMode; the others have theirs fixed.
 */
#include "AppSession.h"

#include "core/buffer/BufferOperations.h"
#include "core/buffer/CalorieFit.h"
#include "core/rations/RationOnDays.h"
#include "core/rations/RationOperations.h"
#include "core/store/ChangeRefused.h"

namespace {

using Reach = EditHistory::Reach;

// The Buffer is the one list held in memory; the day, the rations and the recipes are tables, so
// every other mode reaches the database.
Reach reachOf(ListMode mode) {
    return mode == ListMode::Buffer ? Reach::Buffer : Reach::Database;
}

} // namespace

// Members are built in the order the header declares them, not the order written here: the
// database must come before the stores, notices and history that take it by reference, and the
// buffer before the history. Destruction runs backwards, so those users go while the database
// still exists. With the history as the connection's context, a clear request can no longer call
// in here once the history is gone.
AppSession::AppSession(const QString& dataFolder)
    : database(dataFolder), stores(database), changes(database), history(database, buffer),
      day(stores.day, changes), profile(stores.profile, changes), autoBackups(database) {
    // The Buffer's counter empties it through here, as one step.
    QObject::connect(&buffer, &ExchangeBuffer::clearRequested, &history, [this] { clearBuffer(); });
}

// The owner is looked up before record is called, so a refused save leaves no step behind and
// writes nothing. An entry of the day or of the Buffer has no such owner and goes straight to the
// step.
void AppSession::saveEntry(const EntryRoute& route, const Eat& entry) {
    // Deleted while its search or dialog was open (from the list beside it, by an undo, by another
    // program): an entry stored under its id would belong to nothing, seen nowhere.
    if (route.mode == ListMode::Ration && !stores.rations.loadRation(route.owner))
        throw ChangeRefused(QStringLiteral("Рацион удалён: изменение не сохранено."));
    if (route.mode == ListMode::Recipe && !stores.recipes.loadRecipe(route.owner))
        throw ChangeRefused(QStringLiteral("Рецепт удалён: изменение не сохранено."));
    // One callable serves both targets: for the Buffer it changes the list it was handed, for the
    // other modes it leaves that list alone and writes through the stores.
    history.record(reachOf(route.mode), [&](QList<Eat>& entries) {
        if (route.mode == ListMode::Buffer)
            Buffer::saveEntry(entries, entry);
        else
            stores.saveEntry(route.mode, entry);
    });
}

void AppSession::deleteEntry(ListMode mode, std::int64_t id) {
    history.record(reachOf(mode), [&](QList<Eat>& entries) {
        if (mode == ListMode::Buffer)
            Buffer::deleteEntry(entries, id);
        else
            stores.deleteEntry(mode, id);
    });
}

int AppSession::deleteEntries(ListMode mode, const QList<Eat>& marked) {
    // One by one in the file, told once: the history holds the notices until the step is whole.
    return history.record(reachOf(mode), [&](QList<Eat>& entries) {
        // Gets both the list and the stores, since `mode` decides which of them the marked entries
        // leave.
        return Buffer::deleteEntries(entries, stores, mode, marked);
    });
}

int AppSession::deleteDayEntries(std::int64_t dayNumber) {
    // Works on the day given, which need not be the shown one; insertIntoDay takes the shown day
    // instead.
    return history.record(Reach::Database,
                          [&](QList<Eat>&) { return stores.day.deleteDayEntries(dayNumber); });
}

void AppSession::insertIntoDay() {
    // The Buffer is the source here, but the rows go to the day's table, hence the database reach.
    // The day number is read as the step runs, so the entries go to the day shown at that moment.
    history.record(Reach::Database,
                   [&](QList<Eat>& entries) { Buffer::insertIntoDay(entries, day.number(), stores.day); });
}

int AppSession::addRationToDays(std::int64_t rationId, std::int64_t firstDay, int count) {
    return history.record(Reach::Database, [&](QList<Eat>&) {
        // The ration's entries are read inside the step, so the days get what is stored now and
        // not what a screen loaded earlier.
        return RationOnDays::addToDays(database, stores.rations.loadEntries(rationId), firstDay, count);
    });
}

void AppSession::clearBuffer() {
    // Reached both by direct calls and by the Buffer's own clearRequested signal, so either way
    // the clearing is one step that can be undone.
    history.record(Reach::Buffer, [](QList<Eat>& entries) { Buffer::clearBuffer(entries); });
}

CalorieFitResult AppSession::calorieFit(const QList<Eat>& kept, const QList<Eat>& fitted) {
    return history.record(Reach::Buffer, [&](QList<Eat>& entries) {
        // The limit comes from the profile in memory, which ActiveProfile keeps in line with the
        // stored one; nothing is read from the database for the fit.
        return Buffer::calorieFit(entries, kept, fitted, profile.get().limitCalo);
    });
}

NamedResult AppSession::createRation(const QString& name, const QList<Eat>& entries) {
    return history.record(Reach::Database,
                          [&](QList<Eat>&) { return Rations::create(stores.rations, name, entries); });
}

QString AppSession::renameRation(std::int64_t rationId, const QString& name) {
    // A refusal is an ordinary return value here, not an exception, so the caller has to look at
    // the string.
    return history.record(Reach::Database,
                          [&](QList<Eat>&) { return Rations::rename(stores.rations, rationId, name); });
}

NamedResult AppSession::copyRation(std::int64_t rationId, const QString& name) {
    return history.record(Reach::Database,
                          [&](QList<Eat>&) { return Rations::copy(stores.rations, rationId, name); });
}

void AppSession::deleteRations(const QList<std::int64_t>& rationIds) {
    history.record(Reach::Database, [&](QList<Eat>&) {
        // An exception on one id ends the loop, and the ids after it are not tried. An empty list
        // deletes nothing.
        for (std::int64_t id : rationIds)
            stores.rations.deleteRation(id);
    });
}

int AppSession::addBufferToRation(std::int64_t rationId) {
    return history.record(Reach::Database, [&](QList<Eat>& entries) {
        return Rations::addBufferToRation(entries, rationId, stores.rations);
    });
}

NamedResult AppSession::createRecipe(const QString& name, const QList<Eat>& ingredients, const QString& desc,
                                     double cookedWeight) {
    return history.record(Reach::Database, [&](QList<Eat>&) {
        return Recipes::create(stores.recipes, name, ingredients, desc, cookedWeight);
    });
}

QString AppSession::renameRecipe(std::int64_t recipeId, const QString& name) {
    return history.record(Reach::Database,
                          [&](QList<Eat>&) { return Recipes::rename(stores.recipes, recipeId, name); });
}

NamedResult AppSession::copyRecipe(std::int64_t recipeId, const QString& name) {
    return history.record(Reach::Database,
                          [&](QList<Eat>&) { return Recipes::copy(stores.recipes, recipeId, name); });
}

void AppSession::deleteRecipes(const QList<std::int64_t>& recipeIds) {
    history.record(Reach::Database, [&](QList<Eat>&) {
        for (std::int64_t id : recipeIds)
            stores.recipes.deleteRecipe(id);
    });
}

Name4 AppSession::setCookedWeight(const Name4& recipe, double weight) {
    // Only the weight differs from the header passed in; the other fields go on as the caller
    // holds them, so pass a header read recently. The result is the header recompute gives back,
    // and the caller should go on with that one instead of its old copy.
    return history.record(Reach::Database, [&](QList<Eat>&) {
        Name4 changed = recipe;
        changed.weight = weight;
        return Recipes::recompute(stores.recipes, changed).header;
    });
}

Name4 AppSession::setDescription(const Name4& recipe, const QString& description) {
    // Unlike the cooked weight, a description goes through no recompute: the header is saved
    // directly, and the same changed copy is returned.
    return history.record(Reach::Database, [&](QList<Eat>&) {
        Name4 changed = recipe;
        changed.desc = description;
        stores.recipes.saveRecipe(changed);
        return changed;
    });
}

Recipes::Added AppSession::addBufferToRecipe(const Name4& recipe) {
    return history.record(Reach::Database, [&](QList<Eat>& entries) {
        return Recipes::addBufferToRecipe(entries, stores.recipes, recipe);
    });
}

std::int64_t AppSession::saveProduct(ProductStore::Table table, std::optional<std::int64_t> oldId,
                                     const Food& food) {
    return history.record(Reach::Database,
                          [&](QList<Eat>&) { return stores.products.replaceProduct(table, oldId, food); });
}

bool AppSession::copyProduct(ProductStore::Table table, const Food& product, const QString& name) {
    return history.record(Reach::Database,
                          [&](QList<Eat>&) { return stores.products.copyProduct(table, product, name); });
}

void AppSession::deleteProduct(ProductStore::Table table, std::int64_t id) {
    history.record(Reach::Database, [&](QList<Eat>&) { stores.products.deleteProduct(table, id); });
}

int AppSession::deleteAllProducts(ProductStore::Table table) {
    return history.record(Reach::Database,
                          [&](QList<Eat>&) { return stores.products.deleteAllProducts(table); });
}

ProductStore::ChunkedInsert AppSession::insertProducts(ProductStore::Table table, const QList<Eat>& entries,
                                                       const ProductStore::Progress& progress) {
    return history.record(Reach::Database, [&](QList<Eat>&) {
        return stores.products.insertProductsInChunks(table, entries, progress);
    });
}

void AppSession::editProfile(const std::function<void(Profile&)>& change) {
    // The history holds the write's notice until the step is whole, when ActiveProfile no longer
    // counts itself as storing. It then reads the profile again, and stays silent if the values
    // are equal.
    history.record(Reach::Database, [&](QList<Eat>&) { profile.edit(change); });
}

void AppSession::setWeight(double weight) {
    // Goes through the shown day instead of the store, so no day number is needed.
    history.record(Reach::Database, [&](QList<Eat>&) { day.setWeight(weight); });
}

void AppSession::setNote(std::int64_t dayNumber, const QString& note) {
    // The key ties successive saves of one note together: saves for day 20000 all carry "note
    // 20000" and can join into one step, while a note on day 20001 has another key and stays
    // apart.
    history.record(
        Reach::Database, [&](QList<Eat>&) { stores.day.storeNote(dayNumber, note); },
        QStringLiteral("note ") + QString::number(dayNumber));
}

#pragma once

#include "AppState.h"
#include "core/buffer/CalorieFitResult.h"
#include "core/nutrition/EntryRoute.h"
#include "core/store/DatabaseFile.h"
#include "core/store/Stores.h"
#include "ui/state/ActiveProfile.h"
#include "ui/state/AutoBackups.h"
#include "ui/state/DatabaseChanges.h"
#include "ui/state/ExchangeBuffer.h"
#include "ui/state/ShownDay.h"

#include <QString>

// Everything one run of the program works with: the database file and its stores, the owners of
// the data the screens show (the Buffer, the shown day, the profile, and the database's own change
// notices), the automatic copies and the shared view state. Tests make fresh sessions on temporary
// folders.
class AppSession {
public:
    // `dataFolder` empty: the platform's application-data folder.
    explicit AppSession(const QString& dataFolder = QString())
        : database(dataFolder), stores(database), changes(database), day(stores.day, changes),
          profile(stores.profile, changes), autoBackups(database) {}
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    DatabaseFile database;
    Stores stores;
    DatabaseChanges changes;
    ExchangeBuffer buffer;
    ShownDay day;
    ActiveProfile profile;
    AutoBackups autoBackups;
    AppState state;

    // Into the list `route` names: its table, or the Buffer in memory (by position).
    void saveEntry(const EntryRoute& route, const Eat& entry);
    void deleteEntry(ListMode mode, std::int64_t id);
    // `marked` out of the list of `mode`.
    int deleteEntries(ListMode mode, const QList<Eat>& marked);
    // The Buffer into the shown day.
    void insertIntoDay();
    // Calorie Fit of the Buffer to the limit in force: the weights of `fitted` change, those of
    // `kept` (the entries the user marked) stay.
    CalorieFitResult calorieFit(const QList<Eat>& kept, const QList<Eat>& fitted);
};

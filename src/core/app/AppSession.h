#pragma once

#include "core/app/AppState.h"
#include "core/store/CatalogueStore.h"
#include "core/store/DatabaseFile.h"

#include <QString>

// Everything one run of the program works with: the database file, the shared state and the
// store over both. Tests make fresh sessions on temporary folders.
class AppSession {
public:
    // `dataFolder` empty: the platform's application-data folder.
    explicit AppSession(const QString& dataFolder = QString())
        : database(dataFolder), store(database, state) {}
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    DatabaseFile database;
    AppState state;
    CatalogueStore store;
};

#pragma once

#include "TestSupport.h"
#include "core/store/DatabaseFile.h"

// A fresh copy of the shipped database in its own temporary folder, without a session around it:
// for tests of core operations that work on a connection.
struct TestDatabase {
    TestFolder folder;
    DatabaseFile file{folder.path()};
    SQLite::Database& db() { return file.connection(); }
};

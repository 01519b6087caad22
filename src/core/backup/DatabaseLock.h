#pragma once

#include <exception>

// Telling a lock another program holds on a database from other failures.
namespace DatabaseLock {

// Whether `error` (SQLite's, or a failed copy of pages) says another connection holds the lock.
bool isHeld(const std::exception& error);

} // namespace DatabaseLock

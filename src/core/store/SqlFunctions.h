#pragma once

#include <SQLiteCpp/Database.h>
#include <string>
#include <string_view>

// SQL functions the program adds to its connection.
//
// The stock upper() and LIKE fold ASCII letters only, so "молоко" would never find "Молоко".
// These replace them with Unicode-aware versions: upper() upper-cases every letter, and LIKE
// ignores letter case in every script; both treat "Ё"/"ё" as "Е", so "свекла" finds "Свёкла".
// "%" and "_" stay wildcards and LIKE ... ESCAPE works as before. SQL texts stay as written.
namespace SqlFunctions {

// Throws SQLite::Exception when a function cannot be registered.
void install(SQLite::Database& db);

// The text as upper() gives it: every letter upper case, Ё and ё as Е.
std::string searchForm(std::string_view utf8);

} // namespace SqlFunctions

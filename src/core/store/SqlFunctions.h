#pragma once

#include <SQLiteCpp/Database.h>
#include <memory>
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

class LikePattern;

// "X LIKE pattern" as the connection's like() answers it, with the pattern compiled once: the
// product search matches names it keeps in memory exactly as the SQL would.
class LikeMatcher {
public:
    explicit LikeMatcher(std::string_view pattern);
    ~LikeMatcher();
    LikeMatcher(const LikeMatcher&) = delete;
    LikeMatcher& operator=(const LikeMatcher&) = delete;

    // `inSearchForm`: the text is known to be its own search form (what upper() gives).
    bool matches(std::string_view text, bool inSearchForm = false) const;
    // Bytes every matching text in search form holds (the pattern's longest fixed piece, empty
    // for "%"); null when the pattern is matched letter by letter.
    const std::string* longestPiece() const;

private:
    std::unique_ptr<LikePattern> m_pattern;
};

// The text as upper() gives it: every letter upper case, Ё and ё as Е.
std::string searchForm(std::string_view utf8);

} // namespace SqlFunctions

#pragma once

#include "core/app/InputChain.h"
#include "core/nutrition/EntryRoute.h"
#include "core/store/Eat.h"
#include "core/store/Food.h"

#include <QList>
#include <QString>
#include <QStringList>

class SearchIndex;
namespace SQLite {
class Database;
}

// Finding a food by name in recipes (name4), own products (food2) and base products (food).
// The query runs on every keystroke; it fetches at most 50 rows ordered by name.
namespace ProductSearch {

inline constexpr int resultLimit = 50;

// Scopes 0..3: "Везде", "Рецепты", "Мои продукты", "Основные".
inline constexpr int scopeCount = 4;
const QStringList& scopeNames();

// Source codes of a result (held in Food::id).
enum Source { RecipeSource = 1, OwnSource = 2, BaseSource = 3 };

// The two words of a query text: trimmed, split at single spaces, the first two pieces; the
// rest is ignored. Missing words are empty, which matches every name.
struct Words {
    QString first;
    QString second;
};
Words wordsOf(const QString& text);

// The rule of the query field: an edit giving exactly " " or a text with two spaces in a row
// is refused, so a word is never empty in the middle of the text.
InputChain queryField();

// The SQL text of a scope, ending with the order and the limit.
QString sqlText(int scope);

// The rows of the query of sqlText(scope), a name repeated in consecutive rows listed once. The
// rows are matched and read in memory (the connection's SearchIndex), also while another program
// holds the file locked. A row whose prote, fat, carb or calo is not a number reads it as 0 and is
// told as damaged (RecordRow). Throws when a table cannot be read.
QList<Food> find(SearchIndex& index, int scope, const Words& words);
// The same rows for one search alone (the command line): each table's names are read in name
// order, folded and matched as they come, until the results are complete; nothing is kept.
QList<Food> findOnce(SQLite::Database& db, int scope, const Words& words);

// The new entry of 100 g of a chosen result, for the list that opened the search: its owner
// (day, ration or recipe, by the list; none in the Buffer) and meal slot (0 in a recipe).
Eat newEntry(const Food& food, const EntryRoute& route);

} // namespace ProductSearch

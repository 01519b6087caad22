#pragma once

#include <QString>

// Names of foods, recipes and rations read from files and databases are held to a length a food
// name can have: a name of millions of characters would freeze every list that lays it out.
namespace NameCap {

// The Name Dialog keeps 160 characters; names written by other programs get room to spare.
constexpr qsizetype longest = 500;

bool tooLong(const QString& name);
// The name as it is, or its first `longest` characters (a surrogate pair is never split).
QString cut(const QString& name);

// What the user is told when `count` names were cut.
QString message(int count);

} // namespace NameCap

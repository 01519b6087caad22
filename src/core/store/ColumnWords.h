#pragma once

#include <QString>

// The columns of the program's tables as the user knows them, for messages: «норма белков», not
// normProto.
namespace ColumnWords {

// The column's word; an unknown column keeps its own name.
QString of(const QString& column);

} // namespace ColumnWords

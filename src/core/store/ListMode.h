#pragma once

#include <QString>

// The entry list an operation works on. The values are the suffixes of the entry tables:
// eat (the day), eat2 (rations), eat4 (recipes); the Buffer lives in memory only.
enum class ListMode { Day = 1, Ration = 2, Buffer = 3, Recipe = 4 };

// "eat", "eat2" or "eat4"; throws for the Buffer, which has no table.
QString entryTable(ListMode mode);

/*
 * Maps a list mode to the table holding its entries; the Buffer leaves the switch and reaches the
 * throw.
 */
#include "ListMode.h"

#include <stdexcept>

QString entryTable(ListMode mode) {
    switch (mode) {
    case ListMode::Day:
        return QStringLiteral("eat");
    case ListMode::Ration:
        return QStringLiteral("eat2");
    case ListMode::Recipe:
        return QStringLiteral("eat4");
    case ListMode::Buffer:
        break;
    }
    throw std::invalid_argument("the Buffer has no table");
}

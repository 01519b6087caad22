/*
 * Sends saving and deleting of a list entry to the store that the list's mode selects.
 */
#include "Stores.h"

#include <stdexcept>

void Stores::saveEntry(ListMode mode, const Eat& entry) {
    switch (mode) {
    case ListMode::Day:
        return day.saveEntry(entry);
    case ListMode::Ration:
        return rations.saveEntry(entry);
    case ListMode::Recipe:
        return recipes.saveEntry(entry);
    case ListMode::Buffer:
        break;
    }
    // Reached for the Buffer and for a value outside the enum. The switch has no default, so
    // compilers can warn about a new mode left out.
    throw std::invalid_argument("the Buffer is not stored");
}

void Stores::deleteEntry(ListMode mode, std::int64_t id) {
    switch (mode) {
    case ListMode::Day:
        return day.deleteEntry(id);
    case ListMode::Ration:
        return rations.deleteEntry(id);
    case ListMode::Recipe:
        return recipes.deleteEntry(id);
    case ListMode::Buffer:
        break;
    }
    throw std::invalid_argument("the Buffer is not stored");
}

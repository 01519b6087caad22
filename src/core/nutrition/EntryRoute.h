#pragma once

#include "core/store/ListMode.h"

#include <QString>

#include <cstdint>

// Where an entry operation goes. The list that asks builds it and hands it with the request to
// the product search, the entry dialogs and the save; nothing keeps it afterwards, so two lists
// on screen at once never send an entry to each other.
struct EntryRoute {
    ListMode mode = ListMode::Day;
    // The day number, ration id or recipe id whose entries the list shows; 0 in the Buffer.
    std::int64_t owner = 0;
    // The meal slot asked for; always 0 in a recipe, which has none.
    int mealSlot = 0;
    // The entry dialog's title: "Добавить" or "Изменить".
    QString title;

    bool operator==(const EntryRoute&) const = default;
};

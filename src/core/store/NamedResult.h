#pragma once

#include <QString>

#include <cstdint>

// What creating or copying a named list (a ration, a recipe) did: the new list's id, or the
// refusal of a name another list has (nothing written).
struct NamedResult {
    std::int64_t id = 0;
    QString refusal;
    bool done() const { return refusal.isEmpty(); }
};

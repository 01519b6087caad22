/*
 * Keeps the recipe rows and their flags in step: load() resets both together, and the other
 * methods check positions before using them. The chosen row is held separately from the flags, so
 * clearing flags leaves it alone.
 */
#include "RecipesList.h"

void RecipesList::load(const QList<Name4>& headers) {
    rows = headers;
    flags = QList<bool>(rows.size(), false);
    selectedIndex = -1;
    selectedId = -1;
    selectedName.clear();
}

bool RecipesList::choose(int index) {
    if (index < 0 || index >= rows.size())
        return false;
    selectedIndex = index;
    // A row without an id can still be chosen; selectedId is then -1, the same as when nothing is
    // chosen.
    selectedId = rows.at(index).id.value_or(-1);
    selectedName = rows.at(index).name;
    return true;
}

void RecipesList::setFlag(int index, bool flagged) {
    if (index >= 0 && index < flags.size())
        flags[index] = flagged;
}

void RecipesList::toggleFlag(int index) {
    if (index >= 0 && index < flags.size())
        flags[index] = !flags[index];
}

bool RecipesList::anyFlagged() const {
    return flags.contains(true);
}

QList<std::int64_t> RecipesList::flaggedIds() const {
    QList<std::int64_t> ids;
    for (int i = 0; i < rows.size(); ++i) {
        if (flags.value(i) && rows.at(i).id)
            ids.append(*rows.at(i).id);
    }
    return ids;
}

void RecipesList::setSelectionMode(bool on) {
    selectionMode = on;
    if (!on)
        flags.fill(false);
}

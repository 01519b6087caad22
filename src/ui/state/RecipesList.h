#pragma once

#include "core/store/Name4.h"

#include <QList>
#include <QString>

#include <cstdint>

// The rows of the recipes tab with their selection: a flag per row while selection mode is on,
// and the row the last item action or opening used.
struct RecipesList {
    QList<Name4> rows;
    QList<bool> flags; // one per row
    int selectedIndex = -1;
    std::int64_t selectedId = -1;
    QString selectedName;
    bool selectionMode = false;

    // New rows, none flagged, no row chosen; selection mode stays as it is.
    void load(const QList<Name4>& headers);
    // The row an action works on; false for a position the list does not have.
    bool choose(int index);
    void setFlag(int index, bool flagged);
    void toggleFlag(int index);
    bool anyFlagged() const;
    // The ids of the flagged rows in list order.
    QList<std::int64_t> flaggedIds() const;
    // Turning it off clears every flag.
    void setSelectionMode(bool on);
};

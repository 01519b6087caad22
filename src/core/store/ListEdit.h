#pragma once

#include <QList>

// One step that brings a list shown row by row to its next state: a row removed, inserted or
// changed at `row`, counted in the list as the steps before it left it. An inserted or changed
// row is the row `row` of the list the steps end with. A view that takes the steps in turn moves only the
// rows that changed, rather than starting afresh.
struct ListEdit {
    enum class Kind { Removed, Inserted, Changed };
    Kind kind;
    int row;

    bool operator==(const ListEdit&) const = default;
};

// What a list that follows its table has to show after a change: its rows anew (the first
// reading, or one whose order is SQLite's own), or the steps from the rows shown before.
struct ListUpdate {
    bool anew = false;
    QList<ListEdit> edits;

    bool changed() const { return anew || !edits.isEmpty(); }
};

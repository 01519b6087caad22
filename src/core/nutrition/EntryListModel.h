#pragma once

#include "MealGroup.h"
#include "NutrientTotals.h"
#include "core/store/ListMode.h"

#include <QList>

// A list of food entries split by meal slot, with group and overall sums. Holds copies of the
// entries it is given; in the Buffer an entry's id is its position in the Buffer, which is how
// the Buffer operations find the record behind an entry.
class EntryListModel {
public:
    // Day, ration, Buffer: five groups for slots 0..4; recipe: one group for slot 0.
    explicit EntryListModel(ListMode mode);

    ListMode mode() const { return m_mode; }

    // Empty groups, sums and count 0.
    void reset();
    // Reset, then give each entry to the group of its slot. Entries whose clock matches no group
    // are neither kept nor counted.
    void setEntries(const QList<Eat>& entries);

    const QList<MealGroup>& groups() const { return m_groups; }

    bool isSelected(int group, int index) const;
    // Out-of-range positions are ignored.
    void setSelected(int group, int index, bool selected);
    void clearSelection();
    bool anySelected() const;

    // In group order and, within a group, in list order.
    QList<Eat> entries() const;
    QList<Eat> selectedEntries() const;
    QList<Eat> unselectedEntries() const;

    double protein() const { return m_protein; }
    double fat() const { return m_fat; }
    double carb() const { return m_carb; }
    double kcal() const { return m_kcal; }
    double weight() const { return m_weight; }
    NutrientTotals totals() const { return {m_protein, m_fat, m_carb, m_kcal, m_weight}; }
    int count() const { return m_count; }

    // `transfer` := copies of all entries in group order; returns their number.
    int copyAllToTransfer(QList<Eat>& transfer) const;

private:
    QList<Eat> entriesMarked(bool selected) const;

    ListMode m_mode;
    QList<MealGroup> m_groups;
    double m_protein = 0;
    double m_fat = 0;
    double m_carb = 0;
    double m_kcal = 0;
    double m_weight = 0;
    int m_count = 0;
};

/*
 * Splits a flat list of entries into meal groups and keeps overall sums beside them. Loading
 * starts from empty groups, offers each entry to the groups in turn, then adds up the group sums.
 * Selection lives in the groups as flags, and the list getters walk the groups in slot order.
 */
#include "EntryListModel.h"

#include "MealSlots.h"

EntryListModel::EntryListModel(ListMode mode) : m_mode(mode) {
    reset();
}

void EntryListModel::reset() {
    m_groups.clear();
    const int groupCount = m_mode == ListMode::Recipe ? 1 : MealSlots::count;
    // A group's position equals its slot, so the group argument of the selection methods is also
    // the slot number.
    for (int slot = 0; slot < groupCount; ++slot) {
        MealGroup group;
        group.slot = slot;
        m_groups.append(group);
    }
    m_protein = m_fat = m_carb = m_kcal = m_weight = 0;
    m_count = 0;
}

// Every call rebuilds the groups, so earlier selection flags are lost.
void EntryListModel::setEntries(const QList<Eat>& entries) {
    reset();
    for (const Eat& entry : entries) {
        for (MealGroup& group : m_groups) {
            if (group.accept(entry))
                break;
        }
    }
    // Totals come from the groups, not from the input, so entries that no group accepted stay out
    // of them.
    for (const MealGroup& group : m_groups) {
        m_protein += group.protein;
        m_fat += group.fat;
        m_carb += group.carb;
        m_kcal += group.kcal;
        m_weight += group.weight;
        m_count += group.count();
    }
}

bool EntryListModel::isSelected(int group, int index) const {
    // A position outside the list counts as not selected.
    if (group < 0 || group >= m_groups.size())
        return false;
    const QList<bool>& flags = m_groups.at(group).selected;
    return index >= 0 && index < flags.size() && flags.at(index);
}

void EntryListModel::setSelected(int group, int index, bool selected) {
    if (group < 0 || group >= m_groups.size())
        return;
    QList<bool>& flags = m_groups[group].selected;
    if (index >= 0 && index < flags.size())
        flags[index] = selected;
}

void EntryListModel::clearSelection() {
    for (MealGroup& group : m_groups)
        group.selected.fill(false);
}

bool EntryListModel::anySelected() const {
    for (const MealGroup& group : m_groups) {
        if (group.selected.contains(true))
            return true;
    }
    return false;
}

QList<Eat> EntryListModel::entries() const {
    QList<Eat> all;
    all.reserve(m_count);
    for (const MealGroup& group : m_groups)
        all.append(group.entries);
    return all;
}

QList<Eat> EntryListModel::selectedEntries() const {
    return entriesMarked(true);
}

QList<Eat> EntryListModel::unselectedEntries() const {
    return entriesMarked(false);
}

QList<Eat> EntryListModel::entriesMarked(bool selected) const {
    QList<Eat> found;
    for (const MealGroup& group : m_groups) {
        for (qsizetype i = 0; i < group.entries.size(); ++i) {
            // Relies on each group holding exactly one flag per entry.
            if (group.selected.at(i) == selected)
                found.append(group.entries.at(i));
        }
    }
    return found;
}

int EntryListModel::copyAllToTransfer(QList<Eat>& transfer) const {
    // Replaces what the transfer list held before.
    transfer = entries();
    return static_cast<int>(transfer.size());
}

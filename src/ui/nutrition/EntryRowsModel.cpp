/*
 * Presents one group of the EntryListModel as rows without copying it: entries and marks are read
 * from there on each call. It sends no signal when entries come or go, so MealGroupView makes a
 * new one on each rebuild. Only a changed mark is announced, through markChanged().
 */
#include "EntryRowsModel.h"

#include "core/nutrition/EntryListModel.h"
#include "core/nutrition/NutritionFormat.h"
#include "core/nutrition/Portion.h"

// The selection mode is fixed here; switching it takes a new model.
EntryRowsModel::EntryRowsModel(const EntryListModel& model, int groupIndex, bool selecting, QObject* parent)
    : QAbstractListModel(parent), m_model(model), m_groupIndex(groupIndex), m_selecting(selecting) {}

const Eat& EntryRowsModel::entry(int row) const {
    return m_model.groups().at(m_groupIndex).entries.at(row);
}

bool EntryRowsModel::isSelected(int row) const {
    return m_model.isSelected(m_groupIndex, row);
}

void EntryRowsModel::markChanged(int row) {
    const QModelIndex changed = index(row);
    Q_EMIT dataChanged(changed, changed, {Qt::CheckStateRole});
}

// A valid parent is a row, and rows of a flat list have no children.
int EntryRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_model.groups().at(m_groupIndex).entries.size());
}

QVariant EntryRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Eat& e = entry(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return e.name;
    case Qt::AccessibleTextRole:
        return e.name + QStringLiteral(", ") + NutritionFormat::weight(e.weight) + QStringLiteral(" г., ") +
               NutritionFormat::kcal(Portion::of(e).kcal) + QStringLiteral(" ккал");
    case Qt::CheckStateRole:
        if (m_selecting)
            return isSelected(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

// Checkable only describes the row. There is no setData() here: marks change in EntryListModel,
// followed by markChanged().
Qt::ItemFlags EntryRowsModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_selecting)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

#pragma once

#include <QAbstractListModel>

class EntryListModel;
struct Eat;

// The entries of one group of an entry list as rows of an item view, for groups too long to
// build a widget per row. The text a screen reader reads gives the name, weight and kcal with
// their units; in selection mode each row is a check box.
class EntryRowsModel final : public QAbstractListModel {
    Q_OBJECT
public:
    EntryRowsModel(const EntryListModel& model, int groupIndex, bool selecting, QObject* parent = nullptr);

    const Eat& entry(int row) const;
    bool selecting() const { return m_selecting; }
    bool isSelected(int row) const;
    // Tells the view that the mark of `row` changed.
    void markChanged(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const EntryListModel& m_model;
    int m_groupIndex;
    bool m_selecting;
};

#pragma once

#include "ItemRow.h"
#include "core/store/ListEdit.h"

#include <QAbstractListModel>
#include <QList>

#include <cstdint>
#include <functional>
#include <optional>

// The rows of an item list with their flags of selection mode. A screen reader reads a row's
// spoken text; while selecting, each row is checkable and says whether it is flagged. Every new
// list of rows, and leaving selection mode, clears the flags.
class ItemRowsModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(const QList<ItemRow>& rows);
    // The rows brought to their next state by `edits` alone, an inserted or changed row made by
    // `rowAt` from its place in the list the edits end with; the flags are cleared, as by new rows.
    void applyEdits(const QList<ListEdit>& edits, const std::function<ItemRow(int)>& rowAt);
    const QList<ItemRow>& rows() const { return m_rows; }
    const ItemRow& row(int index) const { return m_rows.at(index); }
    // What a screen reader reads for the row: by default its spoken text, or its name.
    QString spoken(int index) const;
    // Makes the spoken texts only when a screen reader asks: a list of thousands would make them
    // all for nobody.
    void setSpoken(std::function<QString(int)> spoken) { m_spoken = std::move(spoken); }
    // The figures under a row's name: its own, or made by `figures` as the row is drawn (a list
    // of thousands would format them all for the few in sight). Without a maker, rows show the
    // figures they hold.
    void setFigures(std::function<QStringList(int)> figures);
    QStringList figures(int index) const;
    bool hasFigures(int index) const;

    bool selecting() const { return m_selecting; }
    void setSelecting(bool on);
    bool isFlagged(int index) const;
    void setFlagged(int index, bool flagged);
    bool anyFlagged() const { return m_flagCount > 0; }
    QList<int> flaggedRows() const;

    // Under this role a row says whether it is the item open beside the list.
    static constexpr int openRole = Qt::UserRole + 1;
    // The item open beside the list, by its id (none: no row). Its row is found again whenever
    // the rows change, so the mark stays on the item, and leaves the list with it.
    void setOpenItem(std::optional<std::int64_t> id);
    int openRow() const { return m_openRow; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<ItemRow> m_rows;
    std::function<QString(int)> m_spoken;
    std::function<QStringList(int)> m_figures;
    // The row of the item open beside the list, found again after the rows changed.
    void placeOpenRow();
    int rowOf(std::optional<std::int64_t> id) const;

    QList<bool> m_flags;
    int m_flagCount = 0;
    bool m_selecting = false;
    std::optional<std::int64_t> m_openItem;
    int m_openRow = -1;
};

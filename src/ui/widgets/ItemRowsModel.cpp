/*
 * Holds the rows of an item list with a parallel list of flags, and announces changes to attached
 * views through the model signals. Rows arrive whole through setRows or step by step through
 * applyEdits; both clear the flags and look up the open item's row again by its id. Two invariants
 * matter: m_flags has one entry per row, and m_flagCount equals the number of set entries, since
 * flaggedRows stops on it.
 */
#include "ItemRowsModel.h"

void ItemRowsModel::setRows(const QList<ItemRow>& rows) {
    beginResetModel();
    m_rows = rows;
    m_flags = QList<bool>(rows.size(), false);
    m_flagCount = 0;
    m_openRow = rowOf(m_openItem);
    endResetModel();
}

void ItemRowsModel::applyEdits(const QList<ListEdit>& edits, const std::function<ItemRow(int)>& rowAt) {
    // Cleared while the rows are still the old ones, so the signal names indexes the views know.
    if (m_flagCount > 0) {
        m_flags.fill(false);
        m_flagCount = 0;
        if (!m_rows.isEmpty())
            Q_EMIT dataChanged(index(0), index(static_cast<int>(m_rows.size()) - 1), {Qt::CheckStateRole});
    }
    // Each edit counts rows in the list as the edits before it left it: removing row 0 twice from
    // A, B, C leaves C. rowAt gets that same number, so an inserted or changed row must already
    // stand at its final place.
    for (const ListEdit& edit : edits) {
        switch (edit.kind) {
        case ListEdit::Kind::Removed:
            beginRemoveRows({}, edit.row, edit.row);
            m_rows.removeAt(edit.row);
            m_flags.removeAt(edit.row);
            endRemoveRows();
            break;
        case ListEdit::Kind::Inserted:
            beginInsertRows({}, edit.row, edit.row);
            m_rows.insert(edit.row, rowAt(edit.row));
            m_flags.insert(edit.row, false);
            endInsertRows();
            break;
        case ListEdit::Kind::Changed:
            m_rows[edit.row] = rowAt(edit.row);
            Q_EMIT dataChanged(index(edit.row), index(edit.row));
            break;
        }
    }
    placeOpenRow();
}

void ItemRowsModel::setOpenItem(std::optional<std::int64_t> id) {
    m_openItem = id;
    placeOpenRow();
}

// Signals both the row that lost the mark and the one that gained it. A move from 2 to 4 tells
// both; -1, or a number past the end of a shortened list, is skipped.
void ItemRowsModel::placeOpenRow() {
    const int before = m_openRow;
    m_openRow = rowOf(m_openItem);
    if (m_openRow == before)
        return;
    for (const int row : {before, m_openRow}) {
        if (row >= 0 && row < m_rows.size())
            Q_EMIT dataChanged(index(row), index(row), {openRole});
    }
}

int ItemRowsModel::rowOf(std::optional<std::int64_t> id) const {
    if (!id)
        return -1;
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).id == id)
            return static_cast<int>(row);
    }
    return -1;
}

QString ItemRowsModel::spoken(int index) const {
    if (m_spoken)
        return m_spoken(index);
    const ItemRow& item = m_rows.at(index);
    return item.spoken.isEmpty() ? item.name : item.spoken;
}

void ItemRowsModel::setFigures(std::function<QStringList(int)> figures) {
    m_figures = std::move(figures);
}

QStringList ItemRowsModel::figures(int index) const {
    return m_figures ? m_figures(index) : m_rows.at(index).figures;
}

bool ItemRowsModel::hasFigures(int index) const {
    // A maker is not called here, so a row for which it returns an empty list still counts as
    // having figures.
    return m_figures ? true : !m_rows.at(index).figures.isEmpty();
}

void ItemRowsModel::setSelecting(bool on) {
    // Switching off while already off still goes on if flags are set, because setFlagged works in
    // either mode.
    if (on == m_selecting && (on || m_flagCount == 0))
        return;
    // The end of every row changes (a check box instead of a menu button), and with it the room
    // for the names: the rows are laid out again.
    Q_EMIT layoutAboutToBeChanged();
    m_selecting = on;
    if (!on) {
        m_flags.fill(false);
        m_flagCount = 0;
    }
    Q_EMIT layoutChanged();
}

bool ItemRowsModel::isFlagged(int index) const {
    return index >= 0 && index < m_flags.size() && m_flags[index];
}

void ItemRowsModel::setFlagged(int index, bool flagged) {
    // An unchanged flag must not reach the count below, or the count would drift from the flags.
    if (index < 0 || index >= m_flags.size() || m_flags[index] == flagged)
        return;
    m_flags[index] = flagged;
    m_flagCount += flagged ? 1 : -1;
    const QModelIndex changed = this->index(index);
    Q_EMIT dataChanged(changed, changed, {Qt::CheckStateRole});
}

QList<int> ItemRowsModel::flaggedRows() const {
    QList<int> rows;
    // Ends at the last flag: with rows 1 and 3 flagged out of 1000, four entries are read.
    for (int i = 0; i < m_flags.size() && rows.size() < m_flagCount; ++i) {
        if (m_flags[i])
            rows.append(i);
    }
    return rows;
}

int ItemRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ItemRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_rows.at(index.row()).name;
    case Qt::AccessibleTextRole:
        return spoken(index.row());
    case openRole:
        return index.row() == m_openRow;
    case Qt::CheckStateRole:
        if (m_selecting)
            return isFlagged(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags ItemRowsModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (m_selecting)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

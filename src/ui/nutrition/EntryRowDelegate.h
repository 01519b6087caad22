#pragma once

#include <QFont>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <vector>

class EntryRowsModel;

// Draws an entry of a long group as the widget rows of short groups look: the name (wrapped),
// under it the weight and, in full view, the three nutrients; at the right the kcal (in the day's
// full view after its share of 1750 kcal) and the delete mark, or a check box in selection mode.
// Rows after the first start with a divider line.
class EntryRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    EntryRowDelegate(const EntryRowsModel& model, bool fullView, bool dayFullView, QObject* parent = nullptr);

    // The part of a row of `row` a tap deletes (or, selecting, marks): the kcal and the mark.
    QRect endArea(const QRect& row, int index) const;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int endWidth(double kcal) const;
    int nameLeft() const;
    int nameHeight(const QString& name, int width) const;
    int rowHeight(int row, int width) const;
    // The name's width on one line from its characters' own advances, or -1 where these may not
    // be what its layout gives (characters of other fonts, line breaks, marks).
    qreal plainWidth(const QString& name) const;
    qreal measureAdvance(char16_t code) const;
    void forgetHeights();
    // The row without its divider and margins.
    QRect content(const QRect& row, int index) const;

    const EntryRowsModel& m_model;
    bool m_fullView;
    bool m_dayFullView;
    QFont m_nameFont;
    QFont m_valueFont;
    QFont m_badgeFont;
    QPixmap m_deleteMark;
    int m_nameLine;
    int m_valueLine;
    // Row heights at one width, measured as the view asks for them: the view lays its rows out
    // several times while it is shown (and each time the group opens), at the same width.
    mutable int m_heightsWidth = -1;
    mutable std::vector<int> m_heights;
    // Advances of the Latin and Cyrillic characters of the name font, 0 until measured, -1 for
    // characters measured through their layout.
    mutable std::vector<qreal> m_advances;
};

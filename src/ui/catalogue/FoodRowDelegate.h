#pragma once

#include <QFont>
#include <QStyledItemDelegate>

class FoodListModel;
struct Food;

// Draws a food of a list: the name in up to two lines, under it the protein, fat and
// carbohydrate per 100 g and the kcal per 100 g in the columns of the header above the list (in
// the short view only the kcal, beside the name), an area at the right that each list fills with its own
// mark, and a thin divider.
class FoodRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    FoodRowDelegate(const FoodListModel& model, const bool& fullView, int rightArea, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const final;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const final;

protected:
    virtual QColor nameColor(const Food& food) const;
    // The row under the pointer, before anything else is drawn.
    virtual void paintHover(QPainter* painter, const QRect& row) const;
    // The area at the right of the kcal column.
    virtual void paintRightArea(QPainter* painter, const QStyleOptionViewItem& option, const QRect& area,
                                const Food& food) const = 0;

private:
    // The width of the name's lines in a row `rowWidth` wide.
    int nameWidth(int rowWidth) const;
    // The name broken into lines of `width`, at most two; the last one elided when it goes on.
    QStringList nameLines(const QString& name, int width) const;

    const FoodListModel& m_model;
    const bool& m_fullView;
    const int m_rightArea;
    QFont m_nameFont;
    QFont m_valueFont;
};

#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

class ProductListModel;

// Draws a product of the products list: the name, under it the protein, fat and carbohydrate per
// 100 g (full view only) and the kcal per 100 g in the columns of the header above the list, the
// menu button at the right and a thin divider.
class ProductRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Width at the right of the kcal column: the menu button and its gaps.
    static constexpr int menuArea = 44;

    ProductRowDelegate(const ProductListModel& model, const bool& fullView, QObject* parent = nullptr);

    // Where the menu button of a row of `row` is drawn.
    static QRect menuButtonRect(const QRect& row);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QStringList nameLines(const QString& name, int width) const;

    const ProductListModel& m_model;
    const bool& m_fullView;
    QFont m_nameFont;
    QFont m_valueFont;
    QPixmap m_menuIcon;
};

#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

class SearchResultModel;

// Draws a search result: the name (base products in a light green), under it the protein, fat
// and carbohydrate per 100 g (full view only) and the kcal per 100 g, the source icon at the
// right (recipes green, own products blue) and a thin divider. Its columns stand under the
// column header above the list.
class SearchResultDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Width at the right of the kcal column: the source icon and its gaps.
    static constexpr int iconArea = 40;

    SearchResultDelegate(const SearchResultModel& model, const bool& fullView, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The name broken into lines of `width`, at most two; the last one elided when it goes on.
    QStringList nameLines(const QString& name, int width) const;

    const SearchResultModel& m_model;
    const bool& m_fullView;
    QFont m_nameFont;
    QFont m_valueFont;
    QPixmap m_recipeIcon;
    QPixmap m_ownIcon;
};

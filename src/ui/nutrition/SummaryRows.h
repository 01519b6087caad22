#pragma once

#include <QColor>
#include <QString>

class QWidget;
class QHBoxLayout;
class QLabel;

// The rows every entry list places around its groups: the column header, a title with its count
// badge, the totals and the protein-fat-carbohydrate values.
namespace SummaryRows {

QLabel* text(const QString& text, int pixelSize, const QColor& color, QWidget* parent);
// A text in a fixed-width column.
QLabel* cell(const QString& text, int width, int pixelSize, const QColor& color, QWidget* parent,
             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// "г." and, in full view, "Б: г.", "Ж: г.", "У: г."; "Ккал" over the kcal column at the right.
// `rightInset`: the width right of the kcal column in the rows below.
QWidget* columnHeader(bool fullView, int rightInset, QWidget* parent);
// The rounded grey badge with a count.
QLabel* countBadge(int count, QWidget* parent);
// A title and, from a count of 1, the badge 142 pixels from the left.
QWidget* countLabel(const QString& title, int count, int pixelSize, QWidget* parent);
// Protein, fat and carbohydrate (2 decimals) in their colours, appended to `row`.
void addValues(QHBoxLayout* row, double protein, double fat, double carb, int pixelSize, QWidget* parent);
// A weight in its column and, in full view, the three nutrients, then a stretch; the weight label
// gets `weightName` as object name.
void addAmounts(QHBoxLayout* row, double weight, int weightWidth, const QString& weightName, double protein,
                double fat, double carb, bool fullView, QWidget* parent);
// Total weight, in full view the three nutrients, and the kcal at the right end.
QWidget* totals(double weight, double protein, double fat, double carb, double kcal, bool fullView,
                int rightInset, QWidget* parent);

} // namespace SummaryRows

/*
 * Builds the label rows that frame an entry list so that titles, values and totals line up in the
 * same columns. text() makes a themed label and cell() gives it a column width; the other row
 * builders set such cells side by side. totals() gets its left part from addAmounts(), which calls
 * addValues() in full view. Nothing is kept between calls, so new numbers need a new row, and the
 * widgets belong to the Qt parent passed in.
 */
#include "SummaryRows.h"

#include "ListMetrics.h"
#include "core/nutrition/NutritionFormat.h"
#include "ui/kit/RoundBadge.h"
#include "ui/kit/Theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace SummaryRows {

namespace {

constexpr int overflowGap = 6;

// Works on a copy, so the Theme colour keeps its own opacity while the header letters are drawn at
// 70 %.
QColor dimmed(QColor color) {
    color.setAlphaF(0.7f);
    return color;
}

} // namespace

QLabel* text(const QString& value, int pixelSize, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(value, parent);
    label->setFont(Theme::font(pixelSize));
    Theme::setTextColor(label, color);
    return label;
}

QLabel* cell(const QString& value, int width, int pixelSize, const QColor& color, QWidget* parent,
             Qt::Alignment alignment) {
    // text() has already set the font, so the measurement below uses the size that is drawn.
    QLabel* label = text(value, pixelSize, color, parent);
    // A long sum widens its cell rather than running into the next column: a gap stays after it.
    const int needed = label->fontMetrics().horizontalAdvance(value);
    // With a width of 50, a text of 40 pixels needs 46 and keeps 50; one of 48 needs 54 and gets
    // 54, which moves the columns after it 4 pixels to the right.
    label->setFixedWidth(needed + overflowGap > width ? needed + overflowGap : width);
    label->setAlignment(alignment);
    return label;
}

QWidget* columnHeader(bool fullView, int rightInset, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("columnHeader"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(ListMetrics::leftGap, 2, rightInset, 2);
    layout->setSpacing(0);
    layout->addWidget(cell(QStringLiteral("г."), ListMetrics::weightHeader, 13, Theme::textDim, row));
    if (fullView) {
        // The header cell and this gap together make up ListMetrics::weight, the column width
        // totals() uses, so the nutrient titles start where its nutrient values do.
        layout->addSpacing(ListMetrics::weight - ListMetrics::weightHeader);
        layout->addWidget(
            cell(QStringLiteral("Б: г."), ListMetrics::nutrient, 13, dimmed(Theme::protein), row));
        layout->addWidget(cell(QStringLiteral("Ж: г."), ListMetrics::nutrient, 13, dimmed(Theme::fat), row));
        layout->addWidget(cell(QStringLiteral("У: г."), ListMetrics::nutrient, 13, dimmed(Theme::carb), row));
    }
    // Takes the free width, so the kcal title ends at `rightInset` in both views.
    layout->addStretch(1);
    layout->addWidget(cell(QStringLiteral("Ккал"), ListMetrics::kcal, 13, Theme::textDim, row,
                           Qt::AlignRight | Qt::AlignVCenter));
    return row;
}

QLabel* countBadge(int count, QWidget* parent) {
    auto* badge = new RoundBadge(QString::number(count), Theme::countBadge, parent);
    badge->setObjectName(QStringLiteral("countBadge"));
    badge->setFont(Theme::font(12));
    badge->setContentsMargins(5, 0, 5, 0);
    badge->setMinimumWidth(ListMetrics::countBadge);
    badge->setFixedHeight(20);
    return badge;
}

// Places its children by hand instead of with a layout, so the row must state its own minimum
// width and height. A count of 0 or less gets no badge and is left out of the accessible name.
QWidget* countLabel(const QString& title, int count, int pixelSize, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("countLabel"));
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* titleLabel = text(title, pixelSize, Theme::lightGrey, row);
    titleLabel->setObjectName(QStringLiteral("countTitle"));
    titleLabel->move(0, 0);
    // The height read next is that of the text only once adjustSize() has replaced the default
    // size of a new label.
    titleLabel->adjustSize();
    int height = titleLabel->height();
    if (count >= 1) {
        QLabel* badge = countBadge(count, row);
        badge->adjustSize();
        // Centres the badge on the title: a title 24 pixels high and a badge of 20 give y = 2, and
        // the row stays 24 high.
        badge->move(ListMetrics::badgeOffset, (height - badge->height()) / 2);
        height = std::max(height, badge->height());
        row->setMinimumWidth(ListMetrics::badgeOffset + badge->width());
    } else {
        row->setMinimumWidth(titleLabel->width());
    }
    row->setFixedHeight(height);
    row->setAccessibleName(count >= 1 ? QStringLiteral("%1, %2").arg(title).arg(count) : title);
    return row;
}

void addValues(QHBoxLayout* row, double protein, double fat, double carb, int pixelSize, QWidget* parent) {
    row->addWidget(
        cell(NutritionFormat::nutrient(protein), ListMetrics::nutrient, pixelSize, Theme::protein, parent));
    row->addWidget(
        cell(NutritionFormat::nutrient(fat), ListMetrics::nutrient, pixelSize, Theme::fat, parent));
    row->addWidget(
        cell(NutritionFormat::nutrient(carb), ListMetrics::nutrient, pixelSize, Theme::carb, parent));
}

void addAmounts(QHBoxLayout* row, double weight, int weightWidth, const QString& weightName, double protein,
                double fat, double carb, bool fullView, QWidget* parent) {
    QLabel* weightLabel = cell(NutritionFormat::weight(weight), weightWidth, 14, Theme::lightGrey, parent);
    weightLabel->setObjectName(weightName);
    row->addWidget(weightLabel);
    if (fullView)
        addValues(row, protein, fat, carb, 14, parent);
    // Pushes whatever the caller adds next to the right end, as totals() does with its kcal label.
    row->addStretch(1);
}

QWidget* totals(double weight, double protein, double fat, double carb, double kcal, bool fullView,
                int rightInset, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("totalsRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(ListMetrics::leftGap, 2, rightInset, 2);
    layout->setSpacing(0);
    addAmounts(layout, weight, ListMetrics::weight, QStringLiteral("totalWeight"), protein, fat, carb,
               fullView, row);
    QLabel* kcalLabel = cell(NutritionFormat::kcal(kcal), ListMetrics::totalKcal, 14, Theme::lightGrey, row,
                             Qt::AlignRight | Qt::AlignVCenter);
    kcalLabel->setObjectName(QStringLiteral("totalKcal"));
    layout->addWidget(kcalLabel);
    return row;
}

} // namespace SummaryRows

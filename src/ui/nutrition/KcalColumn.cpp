/*
 * Builds the right-hand kcal cell for group headers and widget rows, optionally with the share
 * badge before it. Its widths are those EntryRowDelegate::endWidth() adds up, so both kinds of row
 * line up.
 */
#include "KcalColumn.h"

#include "ListMetrics.h"
#include "SummaryRows.h"
#include "core/app/Numbers.h"
#include "core/nutrition/NutritionFormat.h"
#include "ui/kit/RoundBadge.h"
#include "ui/kit/Theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace KcalColumn {

namespace {

// A widget of fixed width that holds the place of a missing number or badge.
QWidget* space(int width, QWidget* parent) {
    auto* gap = new QWidget(parent);
    gap->setFixedWidth(width);
    return gap;
}

} // namespace

// `width` applies only to a kcal above 0; otherwise a space of 30 takes its place. In the day's
// full view a row's column is 4 + 50 + 5 + 46 = 105 wide.
QWidget* make(double kcal, const QColor& color, bool dayFullView, QWidget* parent, int width) {
    auto* column = new QWidget(parent);
    column->setObjectName(QStringLiteral("kcalColumn"));
    // Lets taps through to the Tappable this column is placed in.
    column->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (dayFullView) {
        layout->addSpacing(4);
        if (kcal > 0) {
            auto* badge = new RoundBadge(Numbers::fixed(100 * kcal / ListMetrics::referenceKcal, 1) + u'%',
                                         Theme::badge, column);
            badge->setObjectName(QStringLiteral("kcalShare"));
            badge->setFont(Theme::font(12));
            badge->setFixedSize(ListMetrics::percentBadge, 20);
            layout->addWidget(badge);
        } else {
            layout->addWidget(space(ListMetrics::emptyKcal, column));
        }
        layout->addSpacing(5);
    }
    if (kcal > 0) {
        QLabel* value = SummaryRows::cell(NutritionFormat::kcal(kcal), width, 14, color, column,
                                          Qt::AlignRight | Qt::AlignVCenter);
        value->setObjectName(QStringLiteral("kcalValue"));
        layout->addWidget(value);
    } else {
        layout->addWidget(space(ListMetrics::emptyKcal, column));
    }
    return column;
}

} // namespace KcalColumn

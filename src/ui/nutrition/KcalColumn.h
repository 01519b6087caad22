#pragma once

#include "ListMetrics.h"

#include <QColor>

class QWidget;

// The kcal of a portion or a group at the right of a row. In the day's full view a badge before
// it gives the share of 1750 kcal. A kcal of 0 shows as an empty space. `width`: the width of the
// number, wider for a group's sum.
namespace KcalColumn {

QWidget* make(double kcal, const QColor& color, bool dayFullView, QWidget* parent,
              int width = ListMetrics::kcal);

} // namespace KcalColumn

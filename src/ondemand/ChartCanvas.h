#pragma once

#include "OnDemandParts.h"

#include <QChartView>

// A chart drawn with Qt Charts: Qt's dark theme brought to the program's look, a date axis of
// calendar days and a value axis.
class ChartCanvas final : public QChartView {
public:
    ChartCanvas(QWidget* parent, const ChartLook& look);

    // Shows the picture in place of what the chart showed.
    void draw(const ChartPicture& picture);

private:
    void replaceAxis(QAbstractAxis* axis, Qt::Alignment alignment);

    ChartLook m_look;
};

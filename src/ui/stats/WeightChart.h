#pragma once

#include "ChartPanel.h"

struct DiaryStatistics;

// The body weight over the chosen days: a point for each weighing and the trend as a line.
class WeightChart final : public ChartPanel {
    Q_OBJECT
public:
    explicit WeightChart(QWidget* parent = nullptr);

    void show(const DiaryStatistics& stats);
    int pointCount() const { return m_points; }

private:
    int m_points = 0;
};

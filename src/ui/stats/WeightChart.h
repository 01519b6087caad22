#pragma once

#include <QWidget>

struct DiaryStatistics;
class QChartView;

// The body weight over the chosen days: a point for each weighing and the trend as a line.
class WeightChart final : public QWidget {
    Q_OBJECT
public:
    explicit WeightChart(QWidget* parent = nullptr);

    void show(const DiaryStatistics& stats);
    int pointCount() const { return m_points; }

private:
    QChartView* m_view = nullptr;
    int m_points = 0;
};

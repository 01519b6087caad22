#pragma once

#include <QWidget>

struct DiaryStatistics;
class QChartView;

// The kcal of each day with entries as a bar, days over the limit in red, and the limit as a
// line; without a limit, plain bars. Days without entries have no bar.
class CaloriesChart final : public QWidget {
    Q_OBJECT
public:
    explicit CaloriesChart(QWidget* parent = nullptr);

    void show(const DiaryStatistics& stats);
    int barsWithin() const { return m_within; }
    int barsOver() const { return m_over; }
    QChartView* view() const { return m_view; }

private:
    QChartView* m_view = nullptr;
    int m_within = 0;
    int m_over = 0;
};

#pragma once

#include "ChartPanel.h"

struct DiaryStatistics;

// The kcal of each day with entries as a bar, days over the limit in red, and the limit as a
// line; without a limit, plain bars. Days without entries have no bar.
class CaloriesChart final : public ChartPanel {
    Q_OBJECT
public:
    explicit CaloriesChart(QWidget* parent = nullptr);

    void show(const DiaryStatistics& stats);
    int barsWithin() const { return m_within; }
    int barsOver() const { return m_over; }

private:
    int m_within = 0;
    int m_over = 0;
};

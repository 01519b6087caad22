#pragma once

#include "core/stats/StatsRange.h"
#include "ui/kit/FullPageOverlay.h"

#include <QDateTime>

#include <functional>

class AppSession;
class CaloriesChart;
class QAbstractButton;
class QLabel;
class WeightChart;

// «Статистика»: body weight and calories over the chosen days, as charts and in words, over the
// whole window. Reads the diary each time a range is chosen, and again when the diary was written
// meanwhile (by another program: nothing in the window writes while it is open); writes nothing.
class StatisticsPage final : public FullPageOverlay {
    Q_OBJECT
public:
    StatisticsPage(QWidget* context, AppSession& session, StatsRange range = StatsRange::Days30,
                   std::function<QDateTime()> now = &QDateTime::currentDateTime);
    static StatisticsPage* open(QWidget* context, AppSession& session);

    void showRange(StatsRange range);
    StatsRange range() const { return m_range; }

    QLabel* weightSummary() const { return m_weightSummary; }
    QLabel* caloriesSummary() const { return m_caloriesSummary; }
    WeightChart* weightChart() const { return m_weightChart; }
    CaloriesChart* caloriesChart() const { return m_caloriesChart; }
    QAbstractButton* rangeButton(StatsRange range) const;

private:
    QWidget* buildTitleBar();
    QWidget* buildRangeRow();

    AppSession& m_session;
    std::function<QDateTime()> m_now;
    StatsRange m_range;
    QList<QAbstractButton*> m_rangeButtons;
    WeightChart* m_weightChart = nullptr;
    CaloriesChart* m_caloriesChart = nullptr;
    QLabel* m_weightSummary = nullptr;
    QLabel* m_caloriesSummary = nullptr;
};

/*
 * Checks how stored diary rows become statistics, how those become summary texts, and how long
 * ranges are thinned for charts. The first tests fill a database with rows worked out by hand,
 * load the statistics for a range ending on a given day, and compare daily sums, weight trend and
 * texts. The later ones skip the database: they call the range, trend and wording functions
 * directly, or fill a statistics object by hand and pass it to the summary and sampling functions.
 * Days are plain integers, and a range includes both its first and last day.
 */
#include "core/stats/DiaryStatistics.h"

#include "TestSupport.h"
#include "core/stats/ChartSampling.h"
#include "core/stats/StatisticsTexts.h"
#include "core/store/SqlAccess.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Passed to load in place of the clock's date, so the expected ranges stay the same whenever the
// tests run.
constexpr std::int64_t today = 1000;
constexpr double calorieLimit = 1800;

// A diary whose sums are easy to follow by hand. The 30 days up to day 1000 are 971..1000.
struct SmallDiary {
    TestDatabase s;
    Connection& db() { return s.database.connection(); }

    // calo is kcal per 100 units of weight, so a row adds weight × calo / 100: 200 × 100 / 100 =
    // 200. The table name is put into the text because SQL can't bind one; the values are bound in
    // the order of the question marks.
    void eat(const char* table, std::int64_t day, double weight, double calo) {
        Sql::rawUpdate(db(),
                       QStringLiteral("insert into %1 (day, clock, weight, name, prote, fat, carb, calo) "
                                      "values (?, 0, ?, 'x', 0, 0, 0, ?)")
                           .arg(QString::fromLatin1(table)),
                       {QVariant::fromValue<qint64>(day), weight, calo});
    }
    // A kg of 0 makes a notes row that has no weighing, which the weight list has to pass over.
    void weigh(std::int64_t day, double kg) {
        Sql::rawUpdate(db(),
                       QStringLiteral("insert into notes (day, weight, water, note) values (?, ?, 0, '')"),
                       {QVariant::fromValue<qint64>(day), kg});
    }

    SmallDiary() {
        eat("eat", 960, 100, 500);  // before the 30 days
        eat("eat", 980, 200, 100);  // 200 kcal
        eat("eat", 980, 150, 200);  // + 300 = 500
        eat("eat", 990, 100, 1900); // over the limit
        eat("eat", 995, 1000, 180); // exactly the limit: within
        eat("eat", 999, 250, 0);    // water: a day with entries and 0 kcal
        eat("eat", 1001, 100, 900); // tomorrow
        // Day 985 lies inside the 30 days, so if either of these tables were summed, it would show
        // up as an extra day.
        eat("eat2", 985, 100, 700); // a ration and a recipe whose ids look like days
        eat("eat4", 985, 100, 700);

        weigh(970, 80); // before the range: starts the trend
        weigh(971, 81); // 80 + 0.1 × 1 = 80.1
        weigh(972, 79); // 80.1 + 0.1 × (79 − 80.1) = 79.99
        weigh(973, 0);  // a notes row without a weighing
        // Each day passed keeps 0.9 of the old difference, so a gap of two days moves the trend by
        // 1 − 0.9² = 0.19.
        weigh(974, 78); // two days on: 79.99 + 0.19 × (78 − 79.99) = 79.6119
    }
};

} // namespace

TEST(DiaryStatistics, SumsEachDayWithEntriesAndLeavesOtherDaysOut) {
    SmallDiary diary;
    const DiaryStatistics stats = DiaryStatistics::load(diary.db(), StatsRange::Days30, today, calorieLimit);
    EXPECT_EQ(stats.range, (DayRange{971, 1000}));
    // 960 and 1001 fall outside the range, and days without rows get no element. 999 stays
    // although its sum is 0, because having entries is what counts.
    const QList<DayCalories> expected = {{980, 500}, {990, 1900}, {995, 1800}, {999, 0}};
    ASSERT_EQ(stats.calories.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(stats.calories[i].day, expected[i].day);
        EXPECT_NEAR(stats.calories[i].kcal, expected[i].kcal, 1e-9);
    }
    EXPECT_EQ(stats.daysWithEntries(), 4);
    // 500, 1800 and 0 are within the limit; only 1900 is over, as a sum equal to the limit still
    // fits.
    EXPECT_EQ(stats.daysWithinLimit(), 3);
    EXPECT_TRUE(stats.overLimit(stats.calories[1]));
    EXPECT_FALSE(stats.overLimit(stats.calories[2]));
    // Divided by the 4 days with entries, not by the 30 days of the range.
    EXPECT_DOUBLE_EQ(stats.averageKcal(), 4200.0 / 4);
    EXPECT_EQ(StatisticsTexts::caloriesSummary(stats),
              (QStringList{str("Среднее за день: 1050 Ккал"), str("В пределах лимита: 3 из 4 дней"),
                           str("Лимит: 1800 Ккал")}));

    // Everything since the first entry begins with the first day eaten or weighed.
    const DiaryStatistics all = DiaryStatistics::load(diary.db(), StatsRange::All, today, calorieLimit);
    EXPECT_EQ(all.range, (DayRange{960, 1000}));
    // The fifth day is 960, which the 30 days left out.
    EXPECT_EQ(all.daysWithEntries(), 5);
}

TEST(DiaryStatistics, WeightTrendCarriesTheDaysBeforeTheRange) {
    SmallDiary diary;
    const DiaryStatistics stats = DiaryStatistics::load(diary.db(), StatsRange::Days30, today, calorieLimit);
    ASSERT_EQ(stats.weights.size(), 3); // 970 is before the range, 973 has no weighing
    const struct {
        std::int64_t day;
        double weight, trend;
    } expected[] = {{971, 81, 80.1}, {972, 79, 79.99}, {974, 78, 79.6119}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stats.weights[i].day, expected[i].day);
        EXPECT_DOUBLE_EQ(stats.weights[i].weight, expected[i].weight);
        EXPECT_NEAR(stats.weights[i].trend, expected[i].trend, 1e-9);
    }
    ASSERT_TRUE(stats.weightChange());
    // The change is last trend minus first trend, −0.4881, and so reads −0.5 below. The raw
    // weights would give 78 − 81 = −3.
    EXPECT_NEAR(*stats.weightChange(), 79.6119 - 80.1, 1e-9);
    EXPECT_EQ(StatisticsTexts::weightSummary(stats),
              (QStringList{str("−0.5 кг за 30 дней"), str("Последний вес: 78.0 кг, тренд: 79.6 кг")}));
}

TEST(DiaryStatistics, ARangeWithoutDataSaysSo) {
    SmallDiary diary;
    // Day 2000: the last 30 days hold nothing.
    const DiaryStatistics empty = DiaryStatistics::load(diary.db(), StatsRange::Days30, 2000, calorieLimit);
    EXPECT_TRUE(empty.calories.isEmpty());
    EXPECT_TRUE(empty.weights.isEmpty());
    EXPECT_FALSE(empty.weightChange());
    EXPECT_EQ(StatisticsTexts::caloriesSummary(empty), QStringList{str("Нет записей еды за 30 дней")});
    EXPECT_EQ(StatisticsTexts::weightSummary(empty), QStringList{str("Нет записей веса за 30 дней")});

    // One weighing shows the weight but no change.
    diary.weigh(1990, 70.25);
    // The previous weighing is 1990 − 974 = 1016 days back, so only 0.9^1016 of the old difference
    // is left in the trend.
    const DiaryStatistics one = DiaryStatistics::load(diary.db(), StatsRange::Days30, 2000, calorieLimit);
    ASSERT_EQ(one.weights.size(), 1);
    EXPECT_FALSE(one.weightChange());
    EXPECT_EQ(StatisticsTexts::weightSummary(one).size(), 1);
    // The trend still remembers the weighings of long ago (78 on day 974), nearly forgotten.
    EXPECT_NEAR(one.weights[0].trend, 70.25, 1e-6);
}

TEST(DiaryStatistics, AnEmptyDiaryCoversOnlyToday) {
    TestDatabase s;
    // Both tables are emptied so that neither can supply a first day.
    Sql::remove(s.database.connection(), QStringLiteral("eat"));
    Sql::remove(s.database.connection(), QStringLiteral("notes"));
    EXPECT_FALSE(DiaryStatistics::firstDiaryDay(s.database.connection()));
    const DiaryStatistics stats =
        DiaryStatistics::load(s.database.connection(), StatsRange::All, today, calorieLimit);
    // With no first day to start from, the range shrinks to the single day today, not to an empty
    // one.
    EXPECT_EQ(stats.range, (DayRange{today, today}));
}

TEST(StatsRanges, SpanEndsToday) {
    const struct {
        StatsRange range;
        std::int64_t first;
    } cases[] = {{StatsRange::Days30, 971},
                 {StatsRange::Days90, 911},
                 {StatsRange::Year, 636},
                 {StatsRange::All, 500}};
    // Today is one of the days counted: 1000 − 30 + 1 = 971, 1000 − 90 + 1 = 911, 1000 − 365 + 1 =
    // 636. Only All starts at the diary's first day, 500.
    for (const auto& c : cases) {
        const DayRange span = StatsRanges::span(c.range, today, 500);
        EXPECT_EQ(span.first, c.first) << StatsRanges::label(c.range).toStdString();
        EXPECT_EQ(span.last, today);
    }
    // A diary that starts after today (an entry planned ahead) still ends today.
    EXPECT_EQ(StatsRanges::span(StatsRange::All, today, 1005), (DayRange{today, today}));
}

TEST(WeightTrend, OneSaltyDayMovesTheTrendByATenth) {
    // The first weight starts the trend. Then 80 + 0.1 × (82 − 80) = 80.2, and 80.2 + 0.1 × (80 −
    // 80.2) = 80.18.
    const QList<WeightPoint> points = WeightTrend::smooth({{1, 80, 0}, {2, 80, 0}, {3, 82, 0}, {4, 80, 0}});
    const double trends[] = {80, 80, 80.2, 80.18};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(points[i].trend, trends[i], 1e-9) << i;
}

TEST(StatisticsTexts, DayWordsAndChange) {
    const struct {
        std::int64_t n;
        const char* days;
        const char* ofDays;
    } words[] = {{1, "1 день", "1 дня"},         {2, "2 дня", "2 дней"},        {5, "5 дней", "5 дней"},
                 {11, "11 дней", "11 дней"},     {12, "12 дней", "12 дней"},    {21, "21 день", "21 дня"},
                 {22, "22 дня", "22 дней"},      {111, "111 дней", "111 дней"}, {365, "365 дней", "365 дней"},
                 {1001, "1001 день", "1001 дня"}};
    // The Russian form follows the last digit, except that 11 and 12 take the form of 5, and so
    // does 111. After "из" the singular genitive is used for 1, 21 and 1001, the plural for the
    // rest.
    for (const auto& w : words) {
        EXPECT_EQ(StatisticsTexts::days(w.n), str(w.days));
        EXPECT_EQ(StatisticsTexts::ofDays(w.n), str(w.ofDays));
    }
    EXPECT_EQ(StatisticsTexts::weightChange(-1.8, 30), str("−1.8 кг за 30 дней"));
    EXPECT_EQ(StatisticsTexts::weightChange(0.44, 90), str("+0.4 кг за 90 дней"));
    // The sign goes by the rounded value: −0.04 rounds to 0.0 and so carries no minus.
    EXPECT_EQ(StatisticsTexts::weightChange(-0.04, 1), str("0.0 кг за 1 день"));
}

TEST(StatisticsTexts, WithoutALimitNoDayIsCountedAgainstIt) {
    DiaryStatistics stats;
    stats.range = {100, 129};
    stats.calories = {{100, 1200}, {101, 2400}, {110, 1800}};
    const QString average = str("Среднее за день: 1800 Ккал");
    const struct {
        double limit;
        QStringList lines;
        int within;
        int overBars;
    } cases[] = {
        {0, {average, StatisticsTexts::noLimit()}, 3, 0},
        {-5, {average, StatisticsTexts::noLimit()}, 3, 0},
        {2000, {average, str("В пределах лимита: 2 из 3 дней"), str("Лимит: 2000 Ккал")}, 2, 1},
    };
    for (const auto& c : cases) {
        // A limit of 0 or less means none is set: all three days count as within, no bar is over,
        // and one line of advice replaces the two about the limit.
        stats.limit = c.limit;
        EXPECT_EQ(StatisticsTexts::caloriesSummary(stats), c.lines) << c.limit;
        EXPECT_EQ(stats.daysWithinLimit(), c.within) << c.limit;
        // 100..129 is 30 days, so 30 buckets hold one day each and the bars over the limit match
        // the days over it.
        const QList<ChartSampling::CalorieBar> bars = ChartSampling::calorieBars(stats, 30);
        EXPECT_EQ(std::count_if(bars.begin(), bars.end(), [](const auto& bar) { return bar.over; }),
                  c.overBars)
            << c.limit;
    }
    EXPECT_TRUE(StatisticsTexts::noLimit().contains(str("«Профиль» → «Лимит калорий»")));

    stats.calories.clear();
    // The advice stays even without entries, whereas an empty range with a limit set gives the "no
    // entries" line alone.
    stats.limit = 0;
    EXPECT_EQ(StatisticsTexts::caloriesSummary(stats),
              (QStringList{str("Нет записей еды за 30 дней"), StatisticsTexts::noLimit()}));
}

TEST(ChartSampling, LongRangesAreDrawnInBucketsOfDays) {
    DiaryStatistics stats;
    stats.range = {100, 109};
    stats.limit = 1000;
    stats.calories = {{100, 100}, {101, 300}, {104, 2000}, {109, 50}};
    stats.weights = {{100, 80, 80}, {101, 82, 80.2}, {105, 79, 79.9}};

    // Ten days in at most five buckets: two days each, counted from the first day of the range.
    EXPECT_EQ(ChartSampling::bucketDays(stats.range, 5), 2);
    // A bar is the mean over its days with entries: (100 + 300) / 2 = 200 for 100..101. Day 104
    // stands alone in 104..105, so its bar stays 2000 and is over; halved, it would be 1000 and
    // just within.
    const QList<ChartSampling::CalorieBar> bars = ChartSampling::calorieBars(stats, 5);
    const QList<ChartSampling::CalorieBar> expected = {
        {100, 101, 200, false}, {104, 105, 2000, true}, {108, 109, 50, false}};
    EXPECT_EQ(bars, expected); // the buckets without entries stay empty
    const QList<WeightPoint> points = ChartSampling::weightPoints(stats, 5);
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[0].day, 101); // mean of days 100 and 101, rounded half up
    EXPECT_DOUBLE_EQ(points[0].weight, 81);
    EXPECT_DOUBLE_EQ(points[0].trend, 80.2); // the trend at the bucket's last weighing
    // A bucket with one weighing keeps that weighing's own day, 105, not the bucket's first day,
    // 104.
    EXPECT_EQ(points[1], (WeightPoint{105, 79, 79.9}));

    // A range no longer than the buckets keeps its days.
    EXPECT_EQ(ChartSampling::bucketDays(stats.range, 10), 1);
    // One day per bucket still gives 4 bars, not 10, as days without entries draw none.
    EXPECT_EQ(ChartSampling::calorieBars(stats, 10).size(), 4);
    EXPECT_EQ(ChartSampling::weightPoints(stats, 120), stats.weights);
}

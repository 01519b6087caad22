/*
 * Checks the conversion between dates and day numbers counted from 1 January 1970, and the titles
 * and file stamps made from those numbers. A day number belongs to the local calendar date and not
 * to the instant in UTC, so the tests either pass a time zone or switch that of the process
 * through a scoped object. Where the current time matters it is passed in as `now`, which keeps
 * the expected texts fixed.
 */
#include "core/app/DayArithmetic.h"

#include <QTimeZone>

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// Switches the process's local time zone for one test.
class LocalZone {
public:
    explicit LocalZone(const char* tz) {
        // The value is copied into a string below, because setenv may invalidate the pointer
        // returned here.
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (old)
            m_old = old;
        setenv("TZ", tz, 1);
        // Makes the C library read TZ again; changing the variable alone need not affect later
        // conversions.
        tzset();
    }
    ~LocalZone() {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Tells an unset TZ from an empty one, since the two can mean different zones; an unset one is
    // removed again at the end.
    bool m_had = false;
    std::string m_old;
};

} // namespace

TEST(DayNumber, IsTheCountOfDaysSinceEpochInEveryZoneFromMinus8ToPlus14) {
    const QDate dates[] = {QDate(1970, 1, 1),   QDate(1970, 1, 2), QDate(2024, 3, 5),
                           QDate(2024, 12, 31), QDate(2015, 1, 1), QDate(2101, 1, 1)};
    for (int offsetHours = -8; offsetHours <= 14; ++offsetHours) {
        // The offset is given in seconds, so −8 hours is −28800.
        const QTimeZone zone(offsetHours * 3600);
        for (const QDate& date : dates) {
            // The zone must not change the result: 5 March 2024 is day 19787 at every offset.
            EXPECT_EQ(DayArithmetic::dayNumber(date, zone), QDate(1970, 1, 1).daysTo(date))
                << date.toString(Qt::ISODate).toStdString() << " at UTC" << offsetHours;
        }
    }
}

TEST(DayNumber, IgnoresTheTimeOfDay) {
    const struct {
        const char* tz;
    } zones[] = {
        {"America/Los_Angeles"}, {"UTC"}, {"Europe/Moscow"}, {"Asia/Vladivostok"}, {"Pacific/Kiritimati"}};
    for (const auto& z : zones) {
        LocalZone zone(z.tz);
        const QDate date(2024, 3, 5);
        const std::int64_t expected = QDate(1970, 1, 1).daysTo(date);
        // In Los Angeles 23:59 is already 07:59 of the next day in UTC, and 00:01 in Kiritimati is
        // 10:01 of the day before. Dividing UTC seconds by 86400 would miss by a day in both.
        EXPECT_EQ(DayArithmetic::dayNumber(QDateTime(date, QTime(23, 59), Qt::LocalTime)), expected) << z.tz;
        EXPECT_EQ(DayArithmetic::dayNumber(QDateTime(date, QTime(0, 1), Qt::LocalTime)), expected) << z.tz;
    }
}

TEST(DayDate, IsMidnightUtcSeenInLocalTime) {
    LocalZone zone("Europe/Moscow"); // UTC+3 in 1970
    EXPECT_EQ(DayArithmetic::dayNumber(QDateTime(QDate(1970, 1, 2), QTime(9, 30), Qt::LocalTime)), 1);
    const QDateTime date = DayArithmetic::dayDate(1);
    EXPECT_EQ(date.date(), QDate(1970, 1, 2));
    // Day 1 starts 86400 seconds after the epoch, which a clock at UTC+3 shows as 03:00.
    EXPECT_EQ(date.time(), QTime(3, 0));
}

TEST(DayTitle, TodayTomorrowAndOtherDays) {
    LocalZone zone("Europe/Moscow");
    const QDateTime now(QDate(2024, 3, 5), QTime(10, 0), Qt::LocalTime); // a Tuesday
    const std::int64_t today = DayArithmetic::dayNumber(now);
    // Only today has a form of its own; tomorrow is written like any other day. 5 March plus 27
    // days is 1 April, and the 2015 case shows that the title carries no year.
    const struct {
        std::int64_t day;
        const char16_t* title;
    } cases[] = {
        {today, u"Сегодня, 05 мар."},
        {today + 1, u"06 марта, Ср."},
        {today + 3, u"08 марта, Пт."},
        {today - 2, u"03 марта, Вс."},
        {today + 27, u"01 апреля, Пн."},
        {DayArithmetic::dayNumber(QDateTime(QDate(2015, 1, 1), QTime(12, 0), Qt::LocalTime)),
         u"01 января, Чт."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DayArithmetic::dayTitle(c.day, now), QString::fromUtf16(c.title)) << c.day;
}

TEST(DayTitle, ShowsTheDayItNamesWestOfGreenwich) {
    LocalZone zone("America/Los_Angeles");
    // It is already 6 March, 06:00, in UTC, so a title built from the UTC date would be a day
    // ahead.
    const QDateTime now(QDate(2024, 3, 5), QTime(22, 0), Qt::LocalTime);
    const std::int64_t today = DayArithmetic::dayNumber(now);
    EXPECT_EQ(DayArithmetic::dayTitle(today, now), QStringLiteral("Сегодня, 05 мар."));
    EXPECT_EQ(DayArithmetic::dayTitle(today + 1, now), QStringLiteral("06 марта, Ср."));
    EXPECT_EQ(DayArithmetic::fileStamp(today, now), QStringLiteral("240305-220000"));
}

TEST(FileStamp, JoinsTheShownDayWithTheCurrentTime) {
    LocalZone zone("Europe/Moscow");
    const QDateTime now(QDate(2024, 1, 31), QTime(15, 30, 45), Qt::LocalTime);
    const std::int64_t today = DayArithmetic::dayNumber(now);
    EXPECT_EQ(DayArithmetic::fileStamp(today, now), QStringLiteral("240131-153045"));
    // The date comes from the day number and the time from `now`, so the day before keeps 153045.
    EXPECT_EQ(DayArithmetic::fileStamp(today - 1, now), QStringLiteral("240130-153045"));
}

#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <cstdint>

// Day numbers key every day of the diary: the local date at 15:00, in milliseconds since the
// epoch, divided by a day. The fixed hour makes the number independent of the time of day.
namespace DayArithmetic {

constexpr std::int64_t msPerDay = 86'400'000;

// Day number of the local calendar date of `moment`.
std::int64_t dayNumber(const QDateTime& moment);
// Day number of `date` as seen in `zone` (dayNumber uses the system's local zone).
std::int64_t dayNumber(QDate date, const QTimeZone& zone);

// The local date-time of midnight UTC of the day.
QDateTime dayDate(std::int64_t day);

// The calendar date a day number names. Titles and file names use it: west of Greenwich the
// local date of dayDate() is the evening before.
QDate calendarDate(std::int64_t day);

// "Сегодня, 05 мар." for today, else "05 марта, Пт.".
QString dayTitle(std::int64_t day, const QDateTime& now = QDateTime::currentDateTime());

// yyMMdd-HHmmss: the date of `shownDay` with the time of `now`, for default file names.
QString fileStamp(std::int64_t shownDay, const QDateTime& now = QDateTime::currentDateTime());

// "Пн" .. "Вс" for Qt's day of week 1..7.
QString weekdayShort(int dayOfWeek);

} // namespace DayArithmetic

/*
 * Turns moments and dates into day numbers, and day numbers into dates, titles and file stamps.
 * Titles and stamps take their date from calendarDate, which counts days from 1 January 1970 and
 * involves no time zone, and format it with a fixed Russian locale whatever the system uses.
 */
#include "DayArithmetic.h"

#include <QLocale>

namespace DayArithmetic {

namespace {

const QLocale& russian() {
    static const QLocale locale(QLocale::Russian, QLocale::Russia);
    return locale;
}

} // namespace

// Replaces the time by 15:00 before dividing, so each moment of a local date gives one number. At
// UTC+3, 15:00 on 5 March 2024 is 12:00 UTC, 19787.5 days after the epoch, and the division leaves
// 19787.
std::int64_t dayNumber(const QDateTime& moment) {
    const QDateTime local = moment.toLocalTime();
    const QDateTime afternoon(local.date(), QTime(15, 0), Qt::LocalTime);
    return afternoon.toMSecsSinceEpoch() / msPerDay;
}

std::int64_t dayNumber(QDate date, const QTimeZone& zone) {
    const QDateTime afternoon(date, QTime(15, 0), zone);
    return afternoon.toMSecsSinceEpoch() / msPerDay;
}

QDateTime dayDate(std::int64_t day) {
    return QDateTime::fromMSecsSinceEpoch(day * msPerDay, Qt::LocalTime);
}

QDate calendarDate(std::int64_t day) {
    return QDate(1970, 1, 1).addDays(day);
}

QString weekdayShort(int dayOfWeek) {
    static const char16_t* const names[] = {u"Пн", u"Вт", u"Ср", u"Чт", u"Пт", u"Сб", u"Вс"};
    // The check must come before the index dayOfWeek - 1; an invalid QDate has day of week 0 and
    // gives an empty text.
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return QString();
    return QString::fromUtf16(names[dayOfWeek - 1]);
}

QString dayTitle(std::int64_t day, const QDateTime& now) {
    const QDate date = calendarDate(day);
    if (day == dayNumber(now))
        return russian().toString(date, QStringLiteral("'Сегодня, 'dd MMM"));
    return russian().toString(date, QStringLiteral("dd MMMM, ")) + weekdayShort(date.dayOfWeek()) +
           QLatin1Char('.');
}

QString fileStamp(std::int64_t shownDay, const QDateTime& now) {
    const QString time = now.toLocalTime().toString(QStringLiteral("HHmmss"));
    return russian().toString(calendarDate(shownDay), QStringLiteral("yyMMdd-")) + time;
}

} // namespace DayArithmetic

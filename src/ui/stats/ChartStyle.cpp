#include "ChartStyle.h"

#include "core/app/DayArithmetic.h"
#include "ondemand/OnDemandParts.h"
#include "ui/kit/Theme.h"

namespace ChartStyle {

ChartLook look() {
    ChartLook look;
    look.axisFont = Theme::font(11);
    look.legendFont = Theme::font(12);
    look.background = Theme::background;
    look.surface = Theme::surface;
    look.text = Theme::text;
    look.textDim = Theme::textDim;
    look.divider = Theme::divider;
    look.grid = QColor(0x2E, 0x2E, 0x2E);
    return look;
}

void setDateAxis(ChartPicture& picture, const DayRange& range) {
    const std::int64_t days = range.length();
    picture.dateFormat = days <= 120 ? QStringLiteral("dd.MM") : QStringLiteral("MM.yyyy");
    picture.dateTicks = days <= 7 ? static_cast<int>(days) + 1 : 5;
    // To the last moment of the last day: the end label is that day, not the midnight after it.
    picture.firstTime = QDateTime(DayArithmetic::calendarDate(range.first), QTime(0, 0), Qt::LocalTime);
    picture.lastTime =
        QDateTime(DayArithmetic::calendarDate(range.last), QTime(23, 59, 59, 999), Qt::LocalTime);
}

double dayX(const DayRange& range, std::int64_t day) {
    // The axis writes its labels in local time: local noon keeps every day on its own date.
    const double first = static_cast<double>(
        QDateTime(DayArithmetic::calendarDate(range.first), QTime(12, 0), Qt::LocalTime).toMSecsSinceEpoch());
    // With range.first 100 and day 102, the result is noon of day 100 plus two msPerDay. A clock
    // change inside the range moves a point by an hour, to 11:00 or 13:00, which is still the same
    // date.
    return first + static_cast<double>(day - range.first) * msPerDay;
}

} // namespace ChartStyle

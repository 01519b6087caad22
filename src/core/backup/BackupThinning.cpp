#include "BackupThinning.h"

#include <QSet>

#include <algorithm>

namespace BackupThinning {

QStringList toRemove(const QList<Copy>& copies, const QDateTime& now) {
    QList<Copy> newestFirst = copies;
    std::stable_sort(newestFirst.begin(), newestFirst.end(), [](const Copy& a, const Copy& b) {
        return a.made != b.made ? a.made > b.made : a.file > b.file;
    });
    const QDate today = now.toLocalTime().date();
    // A bucket is claimed by the first copy met in it, its newest, whether or not that one is
    // within the rule's ages: the older ones of the bucket never are when it is not.
    QSet<qint64> days;
    QSet<qint64> weeks;
    QSet<int> months;
    QStringList removed;
    for (int i = 0; i < newestFirst.size(); ++i) {
        const QDate date = newestFirst[i].made.toLocalTime().date();
        const qint64 age = date.daysTo(today);
        const qint64 week = date.addDays(1 - date.dayOfWeek()).toJulianDay();
        const int month = date.year() * 12 + date.month();
        const bool newestOfDay = !days.contains(date.toJulianDay());
        const bool newestOfWeek = !weeks.contains(week);
        const bool newestOfMonth = !months.contains(month);
        days.insert(date.toJulianDay());
        weeks.insert(week);
        months.insert(month);
        const bool kept = i == 0 || (newestOfDay && age < dailyDays) || (newestOfWeek && age < weeklyDays) ||
                          (newestOfMonth && age < monthlyDays);
        if (!kept)
            removed << newestFirst[i].file;
    }
    return removed;
}

} // namespace BackupThinning

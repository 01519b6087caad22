#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Which automatic copies to keep as they age: one a day for the last 7 days, then one a week for
// the 5 weeks before, then one a month for the year before; the newest of each day, week (Monday
// to Sunday) and month of the calendar. The buckets are the calendar's, not spans counted back
// from now, so the copy a bucket keeps stays the same from one day to the next and each one ages
// into the next rule rather than being replaced by a younger one. The newest copy of all is kept
// whatever its age. Copies made before a restore or a delete are counted like the daily ones.
namespace BackupThinning {

struct Copy {
    QString file;
    QDateTime made;
};

// Ages in calendar days (today is 0) up to which each rule keeps a copy.
inline constexpr int dailyDays = 7;
inline constexpr int weeklyDays = dailyDays + 5 * 7;
inline constexpr int monthlyDays = weeklyDays + 365;

// The files of `copies` that no rule keeps at `now`.
QStringList toRemove(const QList<Copy>& copies, const QDateTime& now);

} // namespace BackupThinning

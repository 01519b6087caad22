/*
 * Puts one list of entries on a run of consecutive days of the eat table. daysWithEntries finds
 * the occupied days, question puts their number to the user, and addToDays writes. The write adds
 * to whatever a day holds and does not look for existing entries itself, so asking first is up to
 * the caller.
 */
#include "RationOnDays.h"

#include "core/app/CountWords.h"
#include "core/store/DatabaseFile.h"
#include "core/store/EntryTable.h"
#include "core/store/SqlAccess.h"

#include <SQLiteCpp/Statement.h>

namespace RationOnDays {

QList<std::int64_t> daysWithEntries(DatabaseFile& file, std::int64_t firstDay, int count) {
    QList<std::int64_t> days;
    if (count < 1)
        return days;
    SQLite::Statement query(file.connection(),
                            "select distinct day from eat where day between ? and ? order by day");
    query.bind(1, static_cast<int64_t>(firstDay));
    // Both ends of between count: firstDay 100 with count 7 reads days 100 to 106, hence the - 1.
    query.bind(2, static_cast<int64_t>(firstDay + count - 1));
    while (query.executeStep())
        days.append(query.getColumn(0).getInt64());
    return days;
}

QString question(int busyDays, int count) {
    // "из 1 дня", "из 7 дней", "из 21 дня": the genitive after "из".
    const QString days = CountWords::ofDays(count);
    return QStringLiteral("На %1 из %2 %3 уже есть записи. Добавить к ним?")
        .arg(busyDays)
        .arg(count)
        .arg(days);
}

int addToDays(DatabaseFile& file, const QList<Eat>& entries, std::int64_t firstDay, int count) {
    if (count < minDays || count > maxDays || entries.isEmpty())
        return 0;
    EntryTable eat(file, QStringLiteral("eat"));
    Sql::transaction(file.connection(), [&] {
        for (int i = 0; i < count; ++i)
            eat.insertAll(firstDay + i, entries);
    });
    return static_cast<int>(entries.size()) * count;
}

} // namespace RationOnDays

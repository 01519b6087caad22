#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

// What a copy of the database holds, in a line the user chooses a copy by:
// «12 января 2027, 09:14 — 214 дней с записями, последний 11.01.2027; своих продуктов 12,
// рецептов 5, рационов 3».
namespace BackupSummary {

struct Contents {
    bool readable = false;
    int daysWithEntries = 0;
    std::optional<std::int64_t> lastDay; // day number of the latest entry
    int ownProducts = 0;
    int recipes = 0;
    int rations = 0;
};

// Read from the file alone, read only (a "-wal" beside it is not read, nothing is written).
Contents read(const QString& path);

// «12 января 2027, 09:14».
QString madeText(const QDateTime& made);
// «214 дней с записями, последний 11.01.2027; своих продуктов 12, рецептов 5, рационов 3».
QString contentsText(const Contents& contents);
// Both, joined by a dash.
QString text(const QDateTime& made, const Contents& contents);

} // namespace BackupSummary

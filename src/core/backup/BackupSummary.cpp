/*
 * Counts what a database file holds and words it as one Russian line for the user. read fills a
 * Contents through its own read-only connection, and text joins the time and the counts worded by
 * madeText and contentsText. A failed query is not thrown on: it comes back as readable = false,
 * which contentsText reports.
 */
#include "BackupSummary.h"

#include "BackupFileCheck.h"
#include "core/app/CountWords.h"
#include "core/app/DayArithmetic.h"

#include <QLocale>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace BackupSummary {

namespace {

// SQL cannot bind a table name, so it is joined into the statement: pass only fixed names, as read
// does.
int rowsOf(SQLite::Database& db, const char* table) {
    SQLite::Statement query(db, std::string("SELECT count(*) FROM ") + table);
    query.executeStep();
    return query.getColumn(0).getInt();
}

} // namespace

Contents read(const QString& path) {
    Contents contents;
    try {
        SQLite::Database db(BackupFileCheck::aloneUri(path), SQLite::OPEN_READONLY | SQLite::OPEN_URI);
        SQLite::Statement days(db, "SELECT count(DISTINCT day), max(day) FROM eat");
        days.executeStep();
        contents.daysWithEntries = days.getColumn(0).getInt();
        // max(day) is NULL when eat has no rows, and lastDay then stays unset.
        if (days.getColumn(1).isInteger())
            contents.lastDay = days.getColumn(1).getInt64();
        contents.ownProducts = rowsOf(db, "food2");
        contents.recipes = rowsOf(db, "name4");
        contents.rations = rowsOf(db, "name2");
        contents.readable = true;
    } catch (const std::exception&) {
        // Drops counts read before the failure: if food2 fails after eat was counted,
        // daysWithEntries goes back to 0.
        contents = Contents{};
    }
    return contents;
}

QString madeText(const QDateTime& made) {
    return QLocale(QLocale::Russian, QLocale::Russia)
        .toString(made.toLocalTime(), QStringLiteral("d MMMM yyyy, HH:mm"));
}

QString contentsText(const Contents& contents) {
    if (!contents.readable)
        return QStringLiteral("файл не читается");
    QString diary = QStringLiteral("записей нет");
    if (contents.daysWithEntries > 0) {
        diary = QStringLiteral("%1 %2 с записями")
                    .arg(contents.daysWithEntries)
                    .arg(CountWords::days(contents.daysWithEntries));
        // Entries can exist without an integer latest day; the date is then left out.
        if (contents.lastDay)
            diary += QStringLiteral(", последний ") +
                     DayArithmetic::calendarDate(*contents.lastDay).toString(QStringLiteral("dd.MM.yyyy"));
    }
    return diary + QStringLiteral("; своих продуктов %1, рецептов %2, рационов %3")
                       .arg(contents.ownProducts)
                       .arg(contents.recipes)
                       .arg(contents.rations);
}

QString text(const QDateTime& made, const Contents& contents) {
    return madeText(made) + QStringLiteral(" — ") + contentsText(contents);
}

} // namespace BackupSummary

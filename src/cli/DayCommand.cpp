/*
 * Prints one diary day as text or saves it as a workbook. Arguments are parsed before the guard,
 * and their errors give the usage and status 2. Inside the guard the database is opened and the
 * day read into a DayRecord, which goes either to printDay or to exportDay. Failures from there on
 * give one line and status 1.
 */
#include "DayCommand.h"

#include "CliDatabase.h"
#include "CliError.h"
#include "CliText.h"
#include "EntryTsv.h"
#include "TotalsCommand.h"
#include "core/app/DayArithmetic.h"
#include "core/app/Numbers.h"
#include "core/diary/DayRecord.h"
#include "core/store/DatabaseProblem.h"
#include "core/workbook/WorkbookError.h"
#include "core/workbook/WorkbookLayouts.h"
#include "core/workbook/WorkbookSaver.h"

#include <QDate>
#include <QDir>
#include <QTimeZone>

#include <optional>

namespace {

// A bad argument: the message and the usage on standard error, status 2.
class DayUsageError : public std::runtime_error {
public:
    // Not a CliError, so CliError::guard has no handler for it: it must be thrown only from
    // parseDay, which runDayCommand calls inside its own try.
    explicit DayUsageError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

struct DayArguments {
    bool exportWorkbook = false;
    QString databasePath;
    std::optional<std::int64_t> day; // absent: today
    QString layout;
    QString output;
};

std::int64_t dayOf(const QString& text) {
    const QDate date = QDate::fromString(text, Qt::ISODate);
    // The length check refuses text that goes on after the date, such as "2024-03-05T10:00", which
    // the ISO parser can accept.
    if (!date.isValid() || text.size() != 10)
        throw DayUsageError(QStringLiteral("--date — дата ГГГГ-ММ-ДД, а не «%1»").arg(text));
    return DayArithmetic::dayNumber(date, QTimeZone::systemTimeZone());
}

// Takes the list by value because a leading "export" is removed from it. The word counts only in
// first place; later it is an ordinary argument.
DayArguments parseDay(QStringList args) {
    DayArguments parsed;
    if (!args.isEmpty() && args.first() == u"export") {
        parsed.exportWorkbook = true;
        args.removeFirst();
    }
    QStringList seen;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (!arg.startsWith(QStringLiteral("--"))) {
            // Only the export form takes a file name, and just one; printing a day accepts no free
            // arguments.
            if (!parsed.exportWorkbook || !parsed.output.isEmpty())
                throw DayUsageError(QStringLiteral("лишний аргумент «%1»").arg(arg));
            parsed.output = arg;
            continue;
        }
        const bool known =
            arg == u"--db" || arg == u"--date" || (parsed.exportWorkbook && arg == u"--layout");
        if (!known)
            throw DayUsageError(QStringLiteral("неизвестный параметр %1").arg(arg));
        if (seen.contains(arg))
            throw DayUsageError(QStringLiteral("%1 указан дважды").arg(arg));
        seen << arg;
        if (i + 1 >= args.size())
            throw DayUsageError(QStringLiteral("после %1 нужно значение").arg(arg));
        // The increment steps over the value, so it is never examined as an option itself, even if
        // it starts with "--".
        const QString value = args.at(++i);
        if (arg == u"--db")
            parsed.databasePath = value;
        else if (arg == u"--date")
            parsed.day = dayOf(value);
        else
            parsed.layout = value;
    }
    if (parsed.exportWorkbook) {
        // Also catches a missing --layout, since the layout is then still empty.
        if (parsed.layout != u"plan" && parsed.layout != u"list")
            throw DayUsageError(QStringLiteral("--layout — plan или list"));
        if (parsed.output.isEmpty())
            throw DayUsageError(QStringLiteral("не указан файл книги"));
    }
    return parsed;
}

// Keeps an entry on one line with seven fields, so that EntryTsv::parse can split it again. Each
// character becomes its own space, so "\r\n" leaves two.
QString oneLine(QString text) {
    return text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
}

int printDay(const DayRecord& record) {
    QString out;
    out += QStringLiteral("date=") + DayArithmetic::calendarDate(record.day).toString(Qt::ISODate) + u'\n';
    out += QStringLiteral("bodyWeight=") + Numbers::shortest(record.notes.weight) + u'\n';
    out += QStringLiteral("note=") + CliText::escaped(record.notes.note) + u'\n';
    out += totalsText(record.entries);
    // Iterates over copies, because the name is changed for printing and the record is const.
    for (Eat entry : record.entries) {
        entry.name = oneLine(entry.name);
        out += EntryTsv::format(entry) + u'\n';
    }
    EntryTsv::write(stdout, out);
    return 0;
}

int exportDay(const CliDatabase& database, const DayRecord& record, const DayArguments& parsed) {
    // Checked before anything is written: saving over the database or its journal files would
    // destroy the diary being read.
    if (database.isOwnFile(parsed.output)) {
        CliError::tell("day", QStringLiteral("%1 — это файл базы данных, из которой читается день: "
                                             "выберите другое имя.")
                                  .arg(QDir::toNativeSeparators(parsed.output)));
        return 1;
    }
    if (record.entries.isEmpty()) {
        CliError::tell("day", QStringLiteral("Нечего сохранять!"));
        return 1;
    }
    try {
        // parseDay lets through only plan and list, so the other branch is list.
        const QByteArray bytes = parsed.layout == u"plan" ? Workbook::writePlanWorkbook(record.entries)
                                                          : Workbook::writeListWorkbook(record.entries);
        const Workbook::SaveResult saved =
            Workbook::saveWorkbookFile(bytes, parsed.output, static_cast<int>(record.entries.size()));
        if (!saved.ok) {
            CliError::tell("day", saved.message);
            return 1;
        }
        EntryTsv::write(stdout, saved.message + u'\n');
        return 0;
    } catch (const WorkbookError& error) {
        // Reported here because CliError::guard has no handler for WorkbookError.
        CliError::tell("day", error.message());
        return 1;
    }
}

} // namespace

int runDayCommand(const QStringList& args) {
    DayArguments parsed;
    try {
        parsed = parseDay(args);
    } catch (const DayUsageError& error) {
        return CliError::refuse("day", QString::fromUtf8(error.what()));
    }
    return CliError::guard("day", [&] {
        // Without --date the day is taken from the current local time.
        const std::int64_t day = parsed.day.value_or(DayArithmetic::dayNumber(QDateTime::currentDateTime()));
        DayRecord record;
        CliDatabase database(parsed.databasePath);
        // Only the read is inside this try. CliDatabase throws a finished CliError, which the
        // handler for std::exception would otherwise describe a second time.
        try {
            record = DayRecord::read(database.db(), day);
        } catch (const std::exception& error) {
            throw CliError(DatabaseProblem::describe(error, QDir::toNativeSeparators(database.path())));
        }
        return parsed.exportWorkbook ? exportDay(database, record, parsed) : printDay(record);
    });
}

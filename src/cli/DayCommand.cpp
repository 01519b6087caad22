/*
 * Prints one day of the diary as text or saves its entries as a workbook. parseDay turns the
 * arguments into DayArguments before the database is opened; its errors are caught in
 * runDayCommand itself and answered with this command's own usage and status 2. After that
 * CliError::guard covers the work: the day is read into a DayRecord, and printDay or exportDay
 * takes it from there and returns the status.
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
#include "core/workbook/WorkbookError.h"
#include "core/workbook/WorkbookLayouts.h"
#include "core/workbook/WorkbookSaver.h"

#include <QDate>
#include <QDir>
#include <QTimeZone>

#include <optional>

namespace {

constexpr char dayUsage[] =
    "usage: pelmora-cli day [--db PATH] [--date YYYY-MM-DD]\n"
    "       pelmora-cli day export [--db PATH] [--date YYYY-MM-DD] --layout plan|list "
    "OUT.xlsx\n";

// A bad argument: the message and the usage on standard error, status 2.
class DayUsageError : public std::runtime_error {
public:
    // The message is held as UTF-8 in what(), so the handler has to decode it with fromUtf8.
    explicit DayUsageError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// layout and output are filled only for an export; an empty databasePath is handed to CliDatabase
// as it is.
struct DayArguments {
    bool exportWorkbook = false;
    QString databasePath;
    std::optional<std::int64_t> day; // absent: today
    QString layout;
    QString output;
};

std::int64_t dayOf(const QString& text) {
    const QDate date = QDate::fromString(text, Qt::ISODate);
    // The length check holds the text to the ten characters of YYYY-MM-DD, so a date followed by a
    // time is refused even if the date part is valid.
    if (!date.isValid() || text.size() != 10)
        throw DayUsageError(QStringLiteral("--date must be a date YYYY-MM-DD, not \"%1\"").arg(text));
    return DayArithmetic::dayNumber(date, QTimeZone::systemTimeZone());
}

DayArguments parseDay(QStringList args) {
    DayArguments parsed;
    // The word export selects the workbook only in first place; further on it is an output name or
    // a stray argument.
    if (!args.isEmpty() && args.first() == u"export") {
        parsed.exportWorkbook = true;
        args.removeFirst();
    }
    QStringList seen;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (!arg.startsWith(QStringLiteral("--"))) {
            // A plain word is accepted once, and only for an export, where it names the output
            // file.
            if (!parsed.exportWorkbook || !parsed.output.isEmpty())
                throw DayUsageError(QStringLiteral("unexpected argument \"%1\"").arg(arg));
            parsed.output = arg;
            continue;
        }
        const bool known =
            arg == u"--db" || arg == u"--date" || (parsed.exportWorkbook && arg == u"--layout");
        if (!known)
            throw DayUsageError(QStringLiteral("unknown option %1").arg(arg));
        if (seen.contains(arg))
            throw DayUsageError(QStringLiteral("%1 given twice").arg(arg));
        seen << arg;
        if (i + 1 >= args.size())
            throw DayUsageError(QStringLiteral("%1 needs a value").arg(arg));
        // Takes the next argument whatever it looks like and moves i past it, so it is not read
        // again as an option.
        const QString value = args.at(++i);
        if (arg == u"--db")
            parsed.databasePath = value;
        else if (arg == u"--date")
            parsed.day = dayOf(value);
        else
            parsed.layout = value;
    }
    // Checked after the loop, so --layout and the output file may come in either order.
    if (parsed.exportWorkbook) {
        if (parsed.layout != u"plan" && parsed.layout != u"list")
            throw DayUsageError(QStringLiteral("--layout must be plan or list"));
        if (parsed.output.isEmpty())
            throw DayUsageError(QStringLiteral("no output file"));
    }
    return parsed;
}

QString oneLine(QString text) {
    // Each tab or break becomes one space, so a CR LF pair leaves two.
    return text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
}

int printDay(const DayRecord& record) {
    QString out;
    out += QStringLiteral("date=") + DayArithmetic::calendarDate(record.day).toString(Qt::ISODate) + u'\n';
    out += QStringLiteral("bodyWeight=") + Numbers::shortest(record.notes.weight) + u'\n';
    out += QStringLiteral("note=") + CliText::escaped(record.notes.note) + u'\n';
    out += totalsText(record.entries);
    // The loop takes a copy of the entry, so the record stays as read. A tab or break left in the
    // name would add fields or lines to the seven-field format.
    for (Eat entry : record.entries) {
        entry.name = oneLine(entry.name);
        out += EntryTsv::format(entry) + u'\n';
    }
    EntryTsv::write(stdout, out);
    return 0;
}

int exportDay(const CliDatabase& database, const DayRecord& record, const DayArguments& parsed) {
    // Checked before anything is written, since saving under this name would replace the database
    // the day was read from.
    if (database.isOwnFile(parsed.output)) {
        EntryTsv::write(stderr,
                        QStringLiteral("pelmora-cli day: %1 — это файл базы данных, из которой читается "
                                       "день: выберите другое имя.\n")
                            .arg(QDir::toNativeSeparators(parsed.output)));
        return 1;
    }
    if (record.entries.isEmpty()) {
        EntryTsv::write(stderr, QStringLiteral("Нечего сохранять!\n"));
        return 1;
    }
    try {
        const QByteArray bytes = parsed.layout == u"plan" ? Workbook::writePlanWorkbook(record.entries)
                                                          : Workbook::writeListWorkbook(record.entries);
        const Workbook::SaveResult saved =
            Workbook::saveWorkbookFile(bytes, parsed.output, static_cast<int>(record.entries.size()));
        // The saver's message is printed either way; ok decides the stream and the status.
        EntryTsv::write(saved.ok ? stdout : stderr, saved.message + u'\n');
        return saved.ok ? 0 : 1;
    } catch (const WorkbookError& error) {
        EntryTsv::write(stderr, error.message() + u'\n');
        return 1;
    }
}

} // namespace

int runDayCommand(const QStringList& args) {
    DayArguments parsed;
    try {
        parsed = parseDay(args);
    } catch (const DayUsageError& error) {
        EntryTsv::write(stderr, QStringLiteral("pelmora-cli day: %1\n").arg(QString::fromUtf8(error.what())));
        std::fputs(dayUsage, stderr);
        return 2;
    }
    return CliError::guard("day", [&] {
        // value_or computes today's number even when --date was given, and then drops it.
        const std::int64_t day = parsed.day.value_or(DayArithmetic::dayNumber(QDateTime::currentDateTime()));
        DayRecord record;
        // Opened outside the inner try, so an exception from opening does not get the "cannot read
        // the day" text.
        CliDatabase database(parsed.databasePath);
        try {
            record = DayRecord::read(database.db(), day);
        } catch (const std::exception& error) {
            throw CliError(QStringLiteral("cannot read the day: %1").arg(QString::fromUtf8(error.what())));
        }
        return parsed.exportWorkbook ? exportDay(database, record, parsed) : printDay(record);
    });
}

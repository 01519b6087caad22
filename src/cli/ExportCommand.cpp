/*
 * Exports the diary for a range of days to the file named on the command line. Arguments are
 * parsed and checked in full before the database is opened, so a usage error touches no file. The
 * open database then supplies the default range and the diary itself, which is read whole before
 * saving starts. Reading problems arrive as exceptions and are reworded with the database path,
 * while saving reports through a result whose message is printed either way.
 */
#include "ExportCommand.h"

#include "CliDatabase.h"
#include "CliError.h"
#include "EntryTsv.h"
#include "core/app/DayArithmetic.h"
#include "core/diary/DiaryExport.h"
#include "core/diary/DiaryExtract.h"
#include "core/store/DatabaseProblem.h"

#include <QDate>
#include <QDir>
#include <QTimeZone>

#include <optional>
#include <stdexcept>

namespace {

// A bad argument: the message and the usage on standard error, status 2.
class ExportUsageError : public std::runtime_error {
public:
    // The text is stored as UTF-8 by toStdString, so the handler must read what() back with
    // fromUtf8 or the Russian messages are garbled.
    explicit ExportUsageError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

struct ExportArguments {
    QString databasePath;
    std::optional<std::int64_t> first; // absent: the first day with entries
    std::optional<std::int64_t> last;  // absent: the last day with entries
    // Optional so that a missing --format can be told from a chosen one; parseExport guarantees it
    // is set on return.
    std::optional<DiaryExport::Format> format;
    QString output;
};

std::int64_t exportedDay(const QString& option, const QString& text) {
    // Qt::ISODate also accepts text that continues after the day, such as 2024-03-05T10:00. The
    // length check refuses that, leaving exactly ten characters.
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid() || text.size() != 10)
        throw ExportUsageError(QStringLiteral("%1 — дата ГГГГ-ММ-ДД, а не «%2»").arg(option, text));
    return DayArithmetic::dayNumber(date, QTimeZone::systemTimeZone());
}

DiaryExport::Format formatOf(const QString& text) {
    if (text == u"xlsx")
        return DiaryExport::Format::Xlsx;
    if (text == u"csv")
        return DiaryExport::Format::Csv;
    throw ExportUsageError(QStringLiteral("--format — xlsx или csv, а не «%1»").arg(text));
}

// Walks the arguments once, taking option and value as a pair, and leaves the checks that need the
// whole line until after the loop, so options and file name may come in any order.
ExportArguments parseExport(const QStringList& args) {
    ExportArguments parsed;
    QStringList seen;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (!arg.startsWith(QStringLiteral("--"))) {
            if (!parsed.output.isEmpty())
                throw ExportUsageError(QStringLiteral("лишний аргумент «%1»").arg(arg));
            parsed.output = arg;
            continue;
        }
        // Checked before the value is looked at; the final else below relies on it, since --format
        // is the one name left there.
        if (arg != u"--db" && arg != u"--from" && arg != u"--to" && arg != u"--format")
            throw ExportUsageError(QStringLiteral("неизвестный параметр %1").arg(arg));
        if (seen.contains(arg))
            throw ExportUsageError(QStringLiteral("%1 указан дважды").arg(arg));
        seen << arg;
        if (i + 1 >= args.size() || args.at(i + 1).isEmpty())
            throw ExportUsageError(QStringLiteral("после %1 нужно значение").arg(arg));
        // Steps over the value as well, so the loop does not take it for the output file.
        const QString value = args.at(++i);
        if (arg == u"--db")
            parsed.databasePath = value;
        else if (arg == u"--from")
            parsed.first = exportedDay(arg, value);
        else if (arg == u"--to")
            parsed.last = exportedDay(arg, value);
        else
            parsed.format = formatOf(value);
    }
    if (!parsed.format)
        throw ExportUsageError(QStringLiteral("не указан --format (xlsx или csv)"));
    // Also catches an empty string given as the file name, which the loop stores without noticing.
    if (parsed.output.isEmpty())
        throw ExportUsageError(QStringLiteral("не указан файл, в который сохранить дневник"));
    // Equal days pass and export a single day. With one bound missing there is nothing to compare
    // yet.
    if (parsed.first && parsed.last && *parsed.last < *parsed.first)
        throw ExportUsageError(QStringLiteral("--to раньше --from"));
    return parsed;
}

int writeExport(CliDatabase& database, const ExportArguments& parsed) {
    // One output name can stand for several files, so each path is compared with the database
    // before saving could overwrite it.
    for (const QString& path : DiaryExport::filePaths(parsed.output, *parsed.format)) {
        if (database.isOwnFile(path))
            throw CliError(QStringLiteral("%1 — это файл базы данных, из которой читается дневник: выберите "
                                          "другое имя.")
                               .arg(QDir::toNativeSeparators(path)));
    }
    DiaryExtract diary;
    try {
        const std::optional<DayRange> withEntries = DiaryExtract::entryDays(database.db());
        const std::int64_t today = DayArithmetic::dayNumber(QDateTime::currentDateTime());
        // Each bound falls back on its own: with entries on days 100 to 140 and --from at day 120,
        // the range is 120 to 140. An empty diary with no bounds gives today alone.
        const DayRange range{parsed.first.value_or(withEntries ? withEntries->first : today),
                             parsed.last.value_or(withEntries ? withEntries->last : today)};
        diary = DiaryExtract::read(database.db(), range);
    } catch (const std::exception& error) {
        throw CliError(DatabaseProblem::describe(error, QDir::toNativeSeparators(database.path())));
    }
    const DiaryExport::Result saved = DiaryExport::save(diary, *parsed.format, parsed.output);
    if (!saved.ok)
        throw CliError(saved.message);
    EntryTsv::write(stdout, saved.message + u'\n');
    return 0;
}

} // namespace

int runExportCommand(const QStringList& args) {
    ExportArguments parsed;
    try {
        parsed = parseExport(args);
    } catch (const ExportUsageError& error) {
        return CliError::refuse("export", QString::fromUtf8(error.what()));
    }
    // The database is opened inside the guard, so a failure to open it is handled in the same
    // place as a CliError from writeExport.
    return CliError::guard("export", [&] {
        CliDatabase database(parsed.databasePath);
        return writeExport(database, parsed);
    });
}

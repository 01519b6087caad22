/*
 * Builds the shopping list for a range of days and either prints it as tab-separated lines or
 * saves it as a PDF page. Arguments are checked first, then a PDF path that is the database itself
 * is refused, and only after that is the database opened and the rows loaded. Both outputs use the
 * same rows. The PDF question is also answered separately from raw arguments, because main must
 * choose the kind of application object before any command runs.
 */
#include "ShoppingCommand.h"

#include "CliDatabase.h"
#include "CliError.h"
#include "EntryTsv.h"
#include "core/app/DayArithmetic.h"
#include "core/shopping/PrintedPages.h"
#include "core/shopping/ShoppingList.h"
#include "core/store/DatabaseFile.h"
#include "core/store/DatabaseProblem.h"
#include "print/PrintDocument.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTimeZone>

#include <filesystem>
#include <optional>

namespace {

class ShoppingUsageError : public std::runtime_error {
public:
    // Holds the message as UTF-8; runShoppingCommand decodes it with fromUtf8.
    explicit ShoppingUsageError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

struct ShoppingArguments {
    QString databasePath;
    // Both bounds are optional only while parsing: parseShopping refuses to return without them,
    // so later code dereferences them unchecked.
    std::optional<std::int64_t> first;
    std::optional<std::int64_t> last;
    bool dishes = false;
    // Empty means the list goes to standard output; parsing refuses an empty --pdf value, so the
    // two cases cannot be confused.
    QString pdf;
};

std::int64_t dayOf(const QString& option, const QString& text) {
    const QDate date = QDate::fromString(text, Qt::ISODate);
    // The length is tested because Qt::ISODate tolerates text after the day, as in
    // 2024-03-05T10:00.
    if (!date.isValid() || text.size() != 10)
        throw ShoppingUsageError(QStringLiteral("%1 — дата ГГГГ-ММ-ДД, а не «%2»").arg(option, text));
    return DayArithmetic::dayNumber(date, QTimeZone::systemTimeZone());
}

ShoppingArguments parseShopping(const QStringList& args) {
    ShoppingArguments parsed;
    QStringList seen;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (!arg.startsWith(QStringLiteral("--")))
            throw ShoppingUsageError(QStringLiteral("лишний аргумент «%1»").arg(arg));
        if (seen.contains(arg))
            throw ShoppingUsageError(QStringLiteral("%1 указан дважды").arg(arg));
        seen << arg;
        // Handled before the value check because this option takes none; otherwise it would
        // swallow the next argument.
        if (arg == u"--dishes") {
            parsed.dishes = true;
            continue;
        }
        if (arg != u"--db" && arg != u"--from" && arg != u"--to" && arg != u"--pdf")
            throw ShoppingUsageError(QStringLiteral("неизвестный параметр %1").arg(arg));
        // The index is compared first, so the next argument is read only when it exists.
        if (i + 1 >= args.size() || args.at(i + 1).isEmpty())
            throw ShoppingUsageError(QStringLiteral("после %1 нужно значение").arg(arg));
        const QString value = args.at(++i);
        if (arg == u"--db")
            parsed.databasePath = value;
        else if (arg == u"--from")
            parsed.first = dayOf(arg, value);
        else if (arg == u"--to")
            parsed.last = dayOf(arg, value);
        else
            parsed.pdf = value;
    }
    if (!parsed.first || !parsed.last)
        throw ShoppingUsageError(QStringLiteral("нужны --from и --to"));
    // The same day in both options is allowed and gives a list for one day.
    if (*parsed.last < *parsed.first)
        throw ShoppingUsageError(QStringLiteral("--to раньше --from"));
    return parsed;
}

// The same file, however it is named (links, "..", another spelling of the path).
bool sameFileOnDisk(const QString& a, const QString& b) {
    // The error_code form does not throw on a file system error. A PDF that does not exist yet
    // therefore counts as a different file, which is the usual case.
    std::error_code error;
    const bool same = std::filesystem::equivalent(std::filesystem::path(a.toStdString()),
                                                  std::filesystem::path(b.toStdString()), error);
    return !error && same;
}

// Turns tabs and line breaks into spaces, one for one, so a name cannot add columns or lines to
// the output. "a<tab>b" becomes "a b".
QString shoppingLine(QString text) {
    return text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
}

} // namespace

// Looks for the bare option and checks nothing else, so it is also true for arguments that
// parseShopping later refuses.
bool shoppingWritesPdf(const QString& command, const QStringList& args) {
    return command == u"shopping" && args.contains(QStringLiteral("--pdf"));
}

int runShoppingCommand(const QStringList& args) {
    ShoppingArguments parsed;
    try {
        parsed = parseShopping(args);
    } catch (const ShoppingUsageError& error) {
        return CliError::refuse("shopping", QString::fromUtf8(error.what()));
    }
    return CliError::guard("shopping", [&] {
        const QString databasePath =
            parsed.databasePath.isEmpty() ? DatabaseFile().path() : parsed.databasePath;
        // Must come before writePdf, which would otherwise write over the database the list is
        // read from.
        if (!parsed.pdf.isEmpty() && sameFileOnDisk(parsed.pdf, databasePath))
            throw CliError(QStringLiteral("%1 — это файл базы данных, из которой читается список: "
                                          "выберите другое имя.")
                               .arg(QDir::toNativeSeparators(parsed.pdf)));
        CliDatabase database(parsed.databasePath);
        QList<ShoppingRow> rows;
        try {
            rows = Shopping::load(database.db(), *parsed.first, *parsed.last,
                                  parsed.dishes ? Shopping::RecipeView::Dishes
                                                : Shopping::RecipeView::Ingredients);
        } catch (const std::exception& error) {
            throw CliError(DatabaseProblem::describe(error, QDir::toNativeSeparators(database.path())));
        }
        if (!parsed.pdf.isEmpty()) {
            const QString title = Shopping::title(*parsed.first, *parsed.last);
            // An empty string from writePdf means success; other text is the reason, shown with
            // the path.
            const QString failure =
                PrintDocument::writePdf(PrintedPages::shoppingList(title, rows, {}), parsed.pdf);
            if (!failure.isEmpty())
                throw CliError(QStringLiteral("не удалось сохранить %1: %2")
                                   .arg(QDir::toNativeSeparators(parsed.pdf), failure));
            // A saved PDF prints nothing on standard output.
            return 0;
        }
        QString out;
        for (const ShoppingRow& row : rows)
            out += QStringLiteral("%1\t%2\t%3\n").arg(shoppingLine(row.name)).arg(row.whole).arg(row.days);
        EntryTsv::write(stdout, out);
        return 0;
    });
}

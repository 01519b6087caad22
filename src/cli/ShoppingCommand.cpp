#include "ShoppingCommand.h"

#include "CliDatabase.h"
#include "CliError.h"
#include "EntryTsv.h"
#include "core/app/DayArithmetic.h"
#include "core/shopping/PrintedPages.h"
#include "core/shopping/ShoppingList.h"
#include "core/store/DatabaseFile.h"
#include "print/PrintDocument.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTimeZone>

#include <filesystem>
#include <optional>

namespace {

constexpr char shoppingUsage[] =
    "usage: pelmora-cli shopping [--db PATH] --from YYYY-MM-DD --to YYYY-MM-DD [--dishes] [--pdf OUT.pdf]\n";

class ShoppingUsageError : public std::runtime_error {
public:
    explicit ShoppingUsageError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

struct ShoppingArguments {
    QString databasePath;
    std::optional<std::int64_t> first;
    std::optional<std::int64_t> last;
    bool dishes = false;
    QString pdf;
};

std::int64_t dayOf(const QString& option, const QString& text) {
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid() || text.size() != 10)
        throw ShoppingUsageError(
            QStringLiteral("%1 must be a date YYYY-MM-DD, not \"%2\"").arg(option, text));
    return DayArithmetic::dayNumber(date, QTimeZone::systemTimeZone());
}

ShoppingArguments parseShopping(const QStringList& args) {
    ShoppingArguments parsed;
    QStringList seen;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (!arg.startsWith(QStringLiteral("--")))
            throw ShoppingUsageError(QStringLiteral("unexpected argument \"%1\"").arg(arg));
        if (seen.contains(arg))
            throw ShoppingUsageError(QStringLiteral("%1 given twice").arg(arg));
        seen << arg;
        if (arg == u"--dishes") {
            parsed.dishes = true;
            continue;
        }
        if (arg != u"--db" && arg != u"--from" && arg != u"--to" && arg != u"--pdf")
            throw ShoppingUsageError(QStringLiteral("unknown option %1").arg(arg));
        if (i + 1 >= args.size() || args.at(i + 1).isEmpty())
            throw ShoppingUsageError(QStringLiteral("%1 needs a value").arg(arg));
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
        throw ShoppingUsageError(QStringLiteral("--from and --to are needed"));
    if (*parsed.last < *parsed.first)
        throw ShoppingUsageError(QStringLiteral("--to is before --from"));
    return parsed;
}

// The same file, however it is named (links, "..", another spelling of the path).
bool sameFileOnDisk(const QString& a, const QString& b) {
    std::error_code error;
    const bool same = std::filesystem::equivalent(std::filesystem::path(a.toStdString()),
                                                  std::filesystem::path(b.toStdString()), error);
    return !error && same;
}

QString shoppingLine(QString text) {
    return text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
}

} // namespace

bool shoppingWritesPdf(const QString& command, const QStringList& args) {
    return command == u"shopping" && args.contains(QStringLiteral("--pdf"));
}

int runShoppingCommand(const QStringList& args) {
    ShoppingArguments parsed;
    try {
        parsed = parseShopping(args);
    } catch (const ShoppingUsageError& error) {
        EntryTsv::write(stderr,
                        QStringLiteral("pelmora-cli shopping: %1\n").arg(QString::fromUtf8(error.what())));
        std::fputs(shoppingUsage, stderr);
        return 2;
    }
    return CliError::guard("shopping", [&] {
        const QString databasePath =
            parsed.databasePath.isEmpty() ? DatabaseFile().path() : parsed.databasePath;
        if (!parsed.pdf.isEmpty() && sameFileOnDisk(parsed.pdf, databasePath))
            throw CliError(QStringLiteral("%1 is the database; the PDF would overwrite it")
                               .arg(QDir::toNativeSeparators(parsed.pdf)));
        CliDatabase database(parsed.databasePath);
        QList<ShoppingRow> rows;
        try {
            rows = Shopping::load(database.db(), *parsed.first, *parsed.last,
                                  parsed.dishes ? Shopping::RecipeView::Dishes
                                                : Shopping::RecipeView::Ingredients);
        } catch (const std::exception& error) {
            throw CliError(QStringLiteral("cannot read the diary: %1").arg(QString::fromUtf8(error.what())));
        }
        if (!parsed.pdf.isEmpty()) {
            const QString title = Shopping::title(*parsed.first, *parsed.last);
            const QString failure =
                PrintDocument::writePdf(PrintedPages::shoppingList(title, rows, {}), parsed.pdf);
            if (!failure.isEmpty())
                throw CliError(
                    QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(parsed.pdf), failure));
            return 0;
        }
        QString out;
        for (const ShoppingRow& row : rows)
            out += QStringLiteral("%1\t%2\t%3\n").arg(shoppingLine(row.name)).arg(row.whole).arg(row.days);
        EntryTsv::write(stdout, out);
        return 0;
    });
}

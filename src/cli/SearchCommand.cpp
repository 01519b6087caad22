/*
 * Searches the products by words from the command line and prints one tab-separated line for each
 * food found. Parsing, opening the database and the search all run inside one guard, so usage
 * errors and database failures leave by exception. Database failures are first turned into a
 * CliError with a readable message.
 */
#include "SearchCommand.h"

#include "CliDatabase.h"
#include "CliError.h"
#include "EntryTsv.h"
#include "core/app/Numbers.h"
#include "core/catalogue/ProductSearch.h"
#include "core/store/DatabaseError.h"
#include "core/store/DatabaseFile.h"
#include "core/store/DatabaseProblem.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

struct SearchArguments {
    QString databasePath; // empty: the user's database
    // Kept from 0 to ProductSearch::scopeCount - 1; 0 is used when --scope is not given.
    int scope = 0;
    QStringList words;
};

SearchArguments parseSearch(const QStringList& args) {
    SearchArguments parsed;
    // Separate flags are needed because the stored values cannot show a repeat: --scope 0 and an
    // empty --db leave the fields at their defaults.
    bool seenDatabase = false;
    bool seenScope = false;
    bool wordsOnly = false; // after "--" everything is a word
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // A single dash does not make an option, so -x is a word. After a bare --, even --db is
        // one: "-- --db" searches for the text --db.
        if (wordsOnly || !arg.startsWith(QStringLiteral("--"))) {
            parsed.words << arg;
            continue;
        }
        if (arg == u"--") {
            wordsOnly = true;
            continue;
        }
        const bool database = arg == u"--db";
        if (!database && arg != u"--scope")
            throw CliUsageError(QStringLiteral("неизвестный параметр %1").arg(arg));
        bool& seen = database ? seenDatabase : seenScope;
        if (seen)
            throw CliUsageError(QStringLiteral("%1 указан дважды").arg(arg));
        seen = true;
        // Only the presence of a value is checked; an empty --db passes and means the default
        // database.
        if (i + 1 >= args.size())
            throw CliUsageError(QStringLiteral("после %1 нужно значение").arg(arg));
        const QString value = args.at(++i);
        if (database) {
            parsed.databasePath = value;
        } else {
            const std::optional<long long> scope = Numbers::readInteger(value);
            // The range is checked on the wide integer, before the cast to int could cut a huge
            // number down to a valid one.
            if (!scope || *scope < 0 || *scope >= ProductSearch::scopeCount)
                throw CliUsageError(QStringLiteral("--scope — целое число от 0 до 3, а не «%1»").arg(value));
            parsed.scope = static_cast<int>(*scope);
        }
    }
    return parsed;
}

QString line(const Food& food) {
    return QString::number(food.id) + u'\t' + food.name + u'\t' + Numbers::shortest(food.prote) + u'\t' +
           Numbers::shortest(food.fat) + u'\t' + Numbers::shortest(food.carb) + u'\t' +
           Numbers::shortest(food.calo) + u'\n';
}

} // namespace

int runSearchCommand(const QStringList& args) {
    return CliError::guard("search", [&] {
        const SearchArguments parsed = parseSearch(args);
        QList<Food> found;
        try {
            CliDatabase database(parsed.databasePath);
            // One query: the names are matched as they are read, none kept.
            found = ProductSearch::findOnce(database.db(), parsed.scope,
                                            ProductSearch::wordsOf(parsed.words.join(u' ')));
        } catch (const CliError&) {
            // Already carries a finished message, so it goes on unchanged and is not described
            // again by the handlers below.
            throw;
        } catch (const DatabaseError& error) {
            // Line breaks become spaces to keep the report on one line.
            throw CliError(QString(error.message()).replace(u'\n', u' '));
        } catch (const std::exception& error) {
            // The database object belongs to the try block and is gone here, so the path is worked
            // out again from the argument or the default.
            const QString file = parsed.databasePath.isEmpty() ? DatabaseFile().path() : parsed.databasePath;
            throw CliError(DatabaseProblem::describe(error, QDir::toNativeSeparators(file)));
        }
        // With nothing found the output stays empty and the status is still 0.
        QString out;
        for (const Food& food : found)
            out += line(food);
        EntryTsv::write(stdout, out);
        return 0;
    });
}

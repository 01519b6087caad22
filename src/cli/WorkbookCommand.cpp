/*
 * Reads a workbook into text or writes one from entries on standard input. The first argument
 * picks the action and the rest goes to that action's own function. Bad arguments go through
 * workbookUsageError, while failures of the work itself are told on standard error and return 1.
 * Standard output carries results alone, so notices about a successful read do not mix with its
 * data.
 */
#include "WorkbookCommand.h"

#include "CliError.h"
#include "CliText.h"
#include "EntryTsv.h"
#include "core/app/NameCap.h"
#include "core/app/Numbers.h"
#include "core/workbook/WorkbookError.h"
#include "core/workbook/WorkbookImport.h"
#include "core/workbook/WorkbookLayouts.h"
#include "core/workbook/WorkbookSaver.h"

namespace {

int workbookUsageError(const QString& what) {
    return CliError::refuse("workbook", what);
}

// Prints the header lines first and then the entries, so a consumer can read the five key=value
// lines before the table starts.
int readCommand(const QStringList& args) {
    if (args.size() != 1)
        return workbookUsageError(QStringLiteral("read читает один файл"));
    const Workbook::ReadResult result = Workbook::readWorkbookFile(args.first());
    if (!result.ok()) {
        CliError::tell("workbook", result.error);
        return 1;
    }
    // Shortened names are a notice and not a failure: it goes to standard error and the command
    // still ends with 0.
    if (result.namesCut > 0)
        CliError::tell("workbook", NameCap::message(result.namesCut));
    QString out;
    out += QStringLiteral("mode=") + Workbook::modeName(result.mode) + u'\n';
    // Free text is escaped so that a line break inside it cannot split the key=value line;
    // writeCommand undoes this for --desc.
    out += QStringLiteral("pickedFileName=") + CliText::escaped(result.pickedFileName) + u'\n';
    out += QStringLiteral("recipeTitle=") + CliText::escaped(result.recipeTitle) + u'\n';
    out += QStringLiteral("importedRecipeWeight=") + QString::number(result.importedRecipeWeight) + u'\n';
    out += QStringLiteral("importedRecipeText=") + CliText::escaped(result.importedRecipeText) + u'\n';
    EntryTsv::write(stdout, out);
    // A line at a time: a list of a hundred thousand entries is not held twice more as text.
    for (Eat entry : result.entries) {
        // A name holding a tab or a line break would split its TSV line.
        entry.name.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
        // The loop works on a copy of each entry, so cleaning the name leaves the read result as
        // it was.
        EntryTsv::write(stdout, EntryTsv::format(entry) + u'\n');
    }
    return 0;
}

// Collects options in any order, checks layout and file name once the loop is over, then reads the
// entries, builds the workbook in memory and saves it. A repeated option replaces the earlier
// value.
int writeCommand(const QStringList& args) {
    QString layout;
    QString output;
    Name4 recipe;
    // Cleared explicitly so that leaving out --name or --desc gives empty text, whatever a new
    // Name4 starts with.
    recipe.name = QString();
    recipe.desc = QString();
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        auto value = [&](int count) -> QStringList {
            // Too few arguments give an empty list and leave i in place. With three arguments and
            // count 1, i = 1 reads index 2, while i = 2 fails because 3 >= 3.
            if (i + count >= args.size())
                return {};
            QStringList values = args.mid(i + 1, count);
            // Moves the outer loop's index past the values taken, since i is captured by
            // reference.
            i += count;
            return values;
        };
        // A number option; false (after the message) when it is none.
        auto number = [](const QString& text, const char* what, double& target) {
            // The target is written only after a successful read. On failure the message is
            // already out, so callers just return 2.
            const std::optional<double> read = EntryTsv::readNumber(text);
            if (!read) {
                workbookUsageError(QStringLiteral("%1 — не число: «%2»").arg(QString::fromUtf8(what), text));
                return false;
            }
            target = *read;
            return true;
        };
        if (arg == u"--layout" || arg == u"--name" || arg == u"--desc" || arg == u"--weight") {
            const QStringList v = value(1);
            // Tests for a missing value, not an empty one: --name followed by an empty string is
            // accepted.
            if (v.isEmpty())
                return workbookUsageError(QStringLiteral("после %1 нужно значение").arg(arg));
            if (arg == u"--layout")
                layout = v.first();
            else if (arg == u"--name")
                recipe.name = v.first();
            else if (arg == u"--desc")
                recipe.desc = CliText::unescaped(v.first());
            else if (!number(v.first(), "--weight", recipe.weight))
                return 2;
        } else if (arg == u"--per100") {
            const QStringList v = value(4);
            if (v.size() != 4)
                return workbookUsageError(QStringLiteral("после --per100 нужны четыре значения: Б Ж У ККАЛ"));
            // The chain stops at the first value that is not a number, so one message is printed
            // at most.
            if (!number(v.at(0), "--per100 (белки)", recipe.prote) ||
                !number(v.at(1), "--per100 (жиры)", recipe.fat) ||
                !number(v.at(2), "--per100 (углеводы)", recipe.carb) ||
                !number(v.at(3), "--per100 (ккал)", recipe.calo))
                return 2;
        } else if (arg.startsWith(u"--") || !output.isEmpty()) {
            // Reached for an unknown option or for a second file name; the message depends on
            // which of the two it is.
            return workbookUsageError(arg.startsWith(u"--")
                                          ? QStringLiteral("неизвестный параметр %1").arg(arg)
                                          : QStringLiteral("лишний аргумент «%1»").arg(arg));
        } else {
            output = arg;
        }
    }
    // A missing --layout ends here too, because the text is still empty.
    if (layout != u"plan" && layout != u"list" && layout != u"recipe")
        return workbookUsageError(QStringLiteral("--layout — plan, list или recipe"));
    if (output.isEmpty())
        return workbookUsageError(QStringLiteral("не указан файл книги"));

    try {
        // Standard input is read only after the arguments pass, so a mistyped command does not
        // wait for input.
        const QList<Eat> entries = EntryTsv::parse(EntryTsv::readStandardInput());
        // The recipe header goes into the recipe layout alone; for plan and list its options are
        // accepted but have no effect.
        const QByteArray bytes = layout == u"plan"   ? Workbook::writePlanWorkbook(entries)
                                 : layout == u"list" ? Workbook::writeListWorkbook(entries)
                                                     : Workbook::writeRecipeWorkbook(recipe, entries);
        // The bytes are complete by now, so a workbook that cannot be built throws before the
        // output file is touched.
        const Workbook::SaveResult saved =
            Workbook::saveWorkbookFile(bytes, output, static_cast<int>(entries.size()));
        if (!saved.ok) {
            CliError::tell("workbook", saved.message);
            return 1;
        }
        EntryTsv::write(stdout, saved.message + u'\n');
        return 0;
    } catch (const EntryTsv::Error& error) {
        CliError::tell("workbook", QString::fromUtf8(error.what()));
        return 1;
    } catch (const WorkbookError& error) {
        CliError::tell("workbook", error.message());
        return 1;
    }
}

} // namespace

// Passes on the arguments without the action word, so both functions count theirs from zero.
int runWorkbookCommand(const QStringList& args) {
    if (args.isEmpty())
        return workbookUsageError(QStringLiteral("не указано действие: read или write"));
    const QString action = args.first();
    if (action == u"read")
        return readCommand(args.mid(1));
    if (action == u"write")
        return writeCommand(args.mid(1));
    return workbookUsageError(QStringLiteral("неизвестное действие «%1»: read или write").arg(action));
}

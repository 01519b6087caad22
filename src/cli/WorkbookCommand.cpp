#include "WorkbookCommand.h"

#include "CliText.h"
#include "EntryTsv.h"
#include "core/app/NameCap.h"
#include "core/app/Numbers.h"
#include "core/workbook/WorkbookError.h"
#include "core/workbook/WorkbookImport.h"
#include "core/workbook/WorkbookLayouts.h"
#include "core/workbook/WorkbookSaver.h"

#include <cstdio>

namespace {

constexpr char workbookUsage[] = "usage: pelmora-cli workbook read FILE.xlsx\n"
                                 "       pelmora-cli workbook write --layout plan|list|recipe [--name TEXT] "
                                 "[--weight G] [--desc TEXT] [--per100 P F C K] OUT.xlsx\n";

int workbookUsageError(const QString& what) {
    EntryTsv::write(stderr, QStringLiteral("pelmora-cli workbook: ") + what + u'\n');
    std::fputs(workbookUsage, stderr);
    return 2;
}

int readCommand(const QStringList& args) {
    if (args.size() != 1)
        return workbookUsageError(QStringLiteral("read takes one file"));
    const Workbook::ReadResult result = Workbook::readWorkbookFile(args.first());
    if (!result.ok()) {
        EntryTsv::write(stderr, result.error + u'\n');
        return 1;
    }
    if (result.namesCut > 0)
        EntryTsv::write(stderr,
                        QStringLiteral("pelmora-cli workbook: ") + NameCap::message(result.namesCut) + u'\n');
    QString out;
    out += QStringLiteral("mode=") + Workbook::modeName(result.mode) + u'\n';
    out += QStringLiteral("pickedFileName=") + CliText::escaped(result.pickedFileName) + u'\n';
    out += QStringLiteral("recipeTitle=") + CliText::escaped(result.recipeTitle) + u'\n';
    out += QStringLiteral("importedRecipeWeight=") + QString::number(result.importedRecipeWeight) + u'\n';
    out += QStringLiteral("importedRecipeText=") + CliText::escaped(result.importedRecipeText) + u'\n';
    EntryTsv::write(stdout, out);
    // A line at a time: a list of a hundred thousand entries is not held twice more as text.
    for (Eat entry : result.entries) {
        // A name holding a tab or a line break would split its TSV line.
        entry.name.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
        EntryTsv::write(stdout, EntryTsv::format(entry) + u'\n');
    }
    return 0;
}

int writeCommand(const QStringList& args) {
    QString layout;
    QString output;
    Name4 recipe;
    recipe.name = QString();
    recipe.desc = QString();
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        auto value = [&](int count) -> QStringList {
            if (i + count >= args.size())
                return {};
            QStringList values = args.mid(i + 1, count);
            i += count;
            return values;
        };
        // A number option; false (after the message) when it is none.
        auto number = [](const QString& text, const char* what, double& target) {
            const std::optional<double> read = EntryTsv::readNumber(text);
            if (!read) {
                workbookUsageError(
                    QStringLiteral("%1 is not a number: \"%2\"").arg(QString::fromLatin1(what), text));
                return false;
            }
            target = *read;
            return true;
        };
        if (arg == u"--layout" || arg == u"--name" || arg == u"--desc" || arg == u"--weight") {
            const QStringList v = value(1);
            if (v.isEmpty())
                return workbookUsageError(arg + QStringLiteral(" needs a value"));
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
                return workbookUsageError(QStringLiteral("--per100 needs four values: P F C K"));
            if (!number(v.at(0), "protein", recipe.prote) || !number(v.at(1), "fat", recipe.fat) ||
                !number(v.at(2), "carbohydrate", recipe.carb) || !number(v.at(3), "kcal", recipe.calo))
                return 2;
        } else if (arg.startsWith(u"--") || !output.isEmpty()) {
            return workbookUsageError(QStringLiteral("unexpected argument \"%1\"").arg(arg));
        } else {
            output = arg;
        }
    }
    if (layout != u"plan" && layout != u"list" && layout != u"recipe")
        return workbookUsageError(QStringLiteral("--layout must be plan, list or recipe"));
    if (output.isEmpty())
        return workbookUsageError(QStringLiteral("no output file"));

    try {
        const QList<Eat> entries = EntryTsv::parse(EntryTsv::readStandardInput());
        const QByteArray bytes = layout == u"plan"   ? Workbook::writePlanWorkbook(entries)
                                 : layout == u"list" ? Workbook::writeListWorkbook(entries)
                                                     : Workbook::writeRecipeWorkbook(recipe, entries);
        const Workbook::SaveResult saved =
            Workbook::saveWorkbookFile(bytes, output, static_cast<int>(entries.size()));
        EntryTsv::write(saved.ok ? stdout : stderr, saved.message + u'\n');
        return saved.ok ? 0 : 1;
    } catch (const EntryTsv::Error& error) {
        std::fprintf(stderr, "pelmora-cli workbook: %s\n", error.what());
        return 1;
    } catch (const WorkbookError& error) {
        EntryTsv::write(stderr, error.message() + u'\n');
        return 1;
    }
}

} // namespace

int runWorkbookCommand(const QStringList& args) {
    if (args.isEmpty())
        return workbookUsageError(QStringLiteral("read or write?"));
    const QString action = args.first();
    if (action == u"read")
        return readCommand(args.mid(1));
    if (action == u"write")
        return writeCommand(args.mid(1));
    return workbookUsageError(QStringLiteral("unknown action \"%1\"").arg(action));
}

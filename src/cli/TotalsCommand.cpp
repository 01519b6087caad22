/*
 * Turns entry TSV from standard input into key=value sums on standard output. The entries are
 * loaded into an EntryListModel in day mode, and the figures are taken from that model and not
 * added up here, while CliError::guard surrounds the reading, parsing and writing.
 */
#include "TotalsCommand.h"

#include "CliError.h"
#include "CliOptions.h"
#include "EntryTsv.h"
#include "core/app/Numbers.h"
#include "core/nutrition/EntryListModel.h"
#include "core/nutrition/NutritionFormat.h"

QString totalsText(const QList<Eat>& entries) {
    EntryListModel model(ListMode::Day);
    model.setEntries(entries);
    QString out;
    const auto line = [&out](const char* key, const QString& value) {
        out += QString::fromLatin1(key) + u'=' + value + u'\n';
    };
    line("count", QString::number(model.count()));
    line("weight", Numbers::shortest(model.weight()));
    line("protein", Numbers::shortest(model.protein()));
    line("fat", Numbers::shortest(model.fat()));
    line("carb", Numbers::shortest(model.carb()));
    line("kcal", Numbers::shortest(model.kcal()));
    line("balance", NutritionFormat::balance(model.protein(), model.fat(), model.carb()));
    // One line per group the model returns, so the model decides which slots appear: slot 2 with a
    // count of 3 gives "slot2=3".
    for (const MealGroup& group : model.groups())
        out += QStringLiteral("slot%1=%2\n").arg(group.slot).arg(group.count());
    return out;
}

int runTotalsCommand(const QStringList& args) {
    return CliError::guard("totals", [&] {
        const CliOptions options(args, {});
        EntryTsv::write(stdout, totalsText(EntryTsv::parse(EntryTsv::readStandardInput())));
        return 0;
    });
}

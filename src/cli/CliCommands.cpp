#include "CliCommands.h"

#include "BackupCommand.h"
#include "DayCommand.h"
#include "ExportCommand.h"
#include "FitCommand.h"
#include "NormsCommand.h"
#include "SearchCommand.h"
#include "ShoppingCommand.h"
#include "TotalsCommand.h"
#include "WorkbookCommand.h"

#include <cstdio>
#include <cstring>

namespace CliCommands {

const QList<Entry>& all() {
    static const QList<Entry> commands = {
        {"totals", "totals < entries.tsv", runTotalsCommand},
        {"fit", "fit --limit N < marked-entries.tsv", runFitCommand},
        {"norms",
         "norms --gender G --age A --height H --weight W --mobile M --dream D [--auto 0|1] [--limit L] "
         "[--norms P F C]",
         runNormsCommand},
        {"search", "search [--db PATH] [--scope 0..3] [WORD ...]", runSearchCommand},
        {"workbook",
         "workbook read FILE.xlsx | workbook write --layout plan|list|recipe [--name TEXT --weight G "
         "--desc TEXT --per100 P F C K] OUT.xlsx",
         runWorkbookCommand},
        {"day",
         "day [--db PATH] [--date YYYY-MM-DD] | day export [--db PATH] [--date YYYY-MM-DD] --layout "
         "plan|list "
         "OUT.xlsx",
         runDayCommand},
        {"backup", "backup [--db PATH] OUT.db", runBackupCommand},
        {"shopping", "shopping [--db PATH] --from YYYY-MM-DD --to YYYY-MM-DD [--dishes] [--pdf OUT.pdf]",
         runShoppingCommand},
        {"export", "export [--db ПУТЬ] [--from ГГГГ-ММ-ДД] [--to ГГГГ-ММ-ДД] --format xlsx|csv ФАЙЛ",
         runExportCommand},
    };
    return commands;
}

QString usage() {
    QString text = QStringLiteral("usage: pelmora-cli COMMAND [ARGS]\n\ncommands:\n");
    for (const Entry& entry : all())
        text += QStringLiteral("  ") + QString::fromUtf8(entry.synopsis) + QLatin1Char('\n');
    return text;
}

QString synopsis(const char* name) {
    for (const Entry& entry : all()) {
        if (std::strcmp(entry.name, name) == 0)
            return QString::fromUtf8(entry.synopsis);
    }
    return QString::fromLatin1(name);
}

int run(const QString& name, const QStringList& args) {
    for (const Entry& entry : all()) {
        if (name == QLatin1String(entry.name))
            return entry.run(args);
    }
    std::fprintf(stderr, "pelmora-cli: unknown command \"%s\"\n", name.toUtf8().constData());
    std::fputs(usage().toUtf8().constData(), stderr);
    return 2;
}

} // namespace CliCommands

/*
 * Holds the table of commands and everything derived from it: the overall usage, the usage and
 * help of one command, and the dispatch by name. The table is the single source, so a new entry
 * appears in the usage and becomes runnable without other changes here. Control enters through
 * run, which finds the entry and either prints its help or returns the status of its function.
 * Error reporting comes back here as well: CliError::refuse asks commandUsage for the forms of the
 * failed command by its name.
 */
#include "CliCommands.h"

#include "BackupCommand.h"
#include "CliError.h"
#include "DayCommand.h"
#include "EntryTsv.h"
#include "ExportCommand.h"
#include "FitCommand.h"
#include "NormsCommand.h"
#include "SearchCommand.h"
#include "ShoppingCommand.h"
#include "TotalsCommand.h"
#include "WorkbookCommand.h"

#include <cstring>

namespace CliCommands {

namespace {

// Exact, case-sensitive lookup; nullptr for an unknown name. The pointer leads into the static
// list of all(), so it stays valid after the return.
const Entry* commandNamed(const char* name) {
    for (const Entry& entry : all()) {
        if (std::strcmp(entry.name, name) == 0)
            return &entry;
    }
    return nullptr;
}

// One string for each line of forms: the workbook entry, with its line break after "workbook read
// ФАЙЛ.xlsx", gives two. The literals hold Cyrillic, so they are decoded as UTF-8.
QStringList formsOf(const Entry& entry) {
    return QString::fromUtf8(entry.forms).split(u'\n');
}

} // namespace

const QList<Entry>& all() {
    // Built on the first call and shared from then on; being const, it never moves its entries.
    // The name must equal the one the command passes to CliError::guard and CliError::refuse, or
    // its errors would be printed without a usage. Names have to stay ASCII, since they are
    // compared and printed as Latin-1, while forms and summary are UTF-8.
    static const QList<Entry> commands = {
        {"totals", "totals < ЗАПИСИ.tsv",
         "Суммы записей со стандартного ввода: число записей, вес, белки, жиры, углеводы, ккал, баланс "
         "белков, жиров и углеводов и число записей каждого приёма пищи.",
         runTotalsCommand},
        {"fit", "fit --limit ККАЛ < ОТМЕЧЕННЫЕ-ЗАПИСИ.tsv",
         "Подгонка веса продуктов под лимит калорий. Каждая строка начинается с отметки: 1 — вес не "
         "менять, 0 — подогнать. Выводит записи с новыми весами по приёмам пищи и именам; записи, "
         "которые нельзя подогнать, — статус 2 и причина.",
         runFitCommand},
        {"norms",
         "norms --gender ПОЛ --age ЛЕТ --height СМ --weight КГ --mobile АКТИВНОСТЬ --dream ЦЕЛЬ "
         "[--auto 0|1] [--limit ККАЛ] [--norms Б Ж У]",
         "Лимит калорий и нормы белков, жиров и углеводов профиля: пол 0 — женский, 1 — мужской; "
         "активность 0–5; цель 0 — похудеть, 1 — сохранить вес, 2 — набрать. Без --limit действует "
         "рассчитанный лимит; --norms — доли в процентах (по умолчанию 30 20 50).",
         runNormsCommand},
        {"search", "search [--db ПУТЬ] [--scope 0..3] [СЛОВО ...]",
         "Поиск продуктов и рецептов, как в программе: до 50 результатов по имени — источник "
         "(1 рецепт, 2 свой продукт, 3 базовый продукт), имя, белки, жиры, углеводы и ккал на 100 г. "
         "--scope оставляет один источник.",
         runSearchCommand},
        {"workbook",
         "workbook read ФАЙЛ.xlsx\n"
         "workbook write --layout plan|list|recipe [--name ТЕКСТ --weight ГРАММЫ --desc ТЕКСТ "
         "--per100 Б Ж У ККАЛ] ФАЙЛ.xlsx",
         "Читает книгу Excel и выводит её вид и записи или сохраняет записи со стандартного ввода в "
         "книгу вида plan (план), list (список) или recipe (рецепт).",
         runWorkbookCommand},
        {"day",
         "day [--db ПУТЬ] [--date ГГГГ-ММ-ДД]\n"
         "day export [--db ПУТЬ] [--date ГГГГ-ММ-ДД] --layout plan|list ФАЙЛ.xlsx",
         "День дневника (по умолчанию сегодняшний): вес тела, заметка, суммы и записи; day export "
         "сохраняет день в книгу Excel.",
         runDayCommand},
        {"backup", "backup [--db ПУТЬ] ФАЙЛ.db",
         "Проверенная резервная копия базы данных, также пока программа открыта.", runBackupCommand},
        {"shopping", "shopping [--db ПУТЬ] --from ГГГГ-ММ-ДД --to ГГГГ-ММ-ДД [--dishes] [--pdf ФАЙЛ.pdf]",
         "Список покупок запланированных дней: имя, граммы, дни; рецепты — их ингредиентами, если не "
         "задан --dishes; --pdf сохраняет печатную страницу.",
         runShoppingCommand},
        {"export", "export [--db ПУТЬ] [--from ГГГГ-ММ-ДД] [--to ГГГГ-ММ-ДД] --format xlsx|csv ФАЙЛ",
         "Дневник дней с --from по --to (по умолчанию с первого по последний день с записями): книга "
         "Excel с листами «Записи» и «Дни» или, с --format csv, записи в ФАЙЛ и дни рядом в "
         "«ФАЙЛ-days.csv».",
         runExportCommand},
    };
    return commands;
}

QString usage() {
    QString text = QStringLiteral("Использование: pelmora-cli КОМАНДА [АРГУМЕНТЫ]\n"
                                  "Расчёты, поиск и книги Excel программы Pelmora без окна.\n\n"
                                  "Команды:\n");
    for (const Entry& entry : all()) {
        for (const QString& form : formsOf(entry))
            text += QStringLiteral("  ") + form + u'\n';
    }
    text += QStringLiteral("\nЗаписи — строки UTF-8, поля через табуляцию: приём пищи (0–4), вес в граммах, "
                           "имя, белки, жиры, углеводы, ккал на 100 г.\n"
                           "Справка по команде: pelmora-cli КОМАНДА --help. Версия: pelmora-cli --version.\n"
                           "Подробнее: man pelmora-cli\n");
    return text;
}

// An unknown name gives an empty string, so a caller can print the result without checking it.
QString commandUsage(const char* name) {
    const Entry* entry = commandNamed(name);
    if (!entry)
        return QString();
    QString text;
    for (const QString& form : formsOf(*entry)) {
        // The text is still empty only at the first form, which gets the full heading. The padding
        // before "или:" makes both headings 15 characters wide, so the forms line up under each
        // other.
        text += (text.isEmpty() ? QStringLiteral("Использование: ") : QStringLiteral("          или: ")) +
                QStringLiteral("pelmora-cli ") + form + u'\n';
    }
    return text;
}

// Usage, an empty line, then the summary; an empty string for an unknown name.
QString commandHelp(const char* name) {
    const Entry* entry = commandNamed(name);
    return entry ? commandUsage(name) + u'\n' + QString::fromUtf8(entry->summary) + u'\n' : QString();
}

QString version() {
    // PELMORA_VERSION has to be a string literal, because the compiler joins it with its
    // neighbours.
    return QStringLiteral("pelmora-cli " PELMORA_VERSION "\n");
}

// The help check looks only at the arguments before the first "--". Without a "--", indexOf gives
// -1 and mid(0, -1) takes the whole list. For "search -- --help" the index is 0, the part before
// it is empty, and the search runs with "--help" as a word. Before the "--" it wins even where it
// stands as an option's value.
int run(const QString& name, const QStringList& args) {
    for (const Entry& entry : all()) {
        if (name != QLatin1String(entry.name))
            continue;
        // Up to "--", after which search takes every argument as a word.
        if (args.mid(0, args.indexOf(QStringLiteral("--"))).contains(QStringLiteral("--help"))) {
            EntryTsv::write(stdout, commandHelp(entry.name));
            return 0;
        }
        // A known command leaves the function here, so the code after the loop deals only with
        // names that matched no entry.
        return entry.run(args);
    }
    // A leading dash means that an option was given in place of a command, which changes only the
    // wording.
    const QString what = name.startsWith(u'-') ? QStringLiteral("неизвестный параметр")
                                               : QStringLiteral("неизвестная команда");
    // Both values go into a single arg call, so a "%1" typed as the command name is printed as it
    // is and not replaced.
    EntryTsv::write(stderr, QStringLiteral("pelmora-cli: %1 «%2»\n\n").arg(what, name) + usage());
    return 2;
}

} // namespace CliCommands

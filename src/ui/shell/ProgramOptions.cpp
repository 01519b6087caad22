/*
 * Sorts the command line into three results: text to print with status 0, a refusal with status 2,
 * or nothing, which means the window starts. read() first scans for help and version, then checks
 * each remaining argument against the table of Qt's options. It only validates those options and
 * leaves args unchanged.
 */
#include "ProgramOptions.h"

#include <QLatin1StringView>

namespace {

// How an option takes its value: not at all, as the next argument, or either as the next argument
// or after "=".
enum class Value { None, Next, NextOrEquals };

struct QtOption {
    QLatin1StringView name;
    Value value;
};

// Qt's own options (qt6options(7)), with one dash or two; a value follows as the next argument,
// for the style options also after "=".
constexpr QtOption qtOptions[] = {
    {QLatin1StringView("platform"), Value::Next},
    {QLatin1StringView("platformpluginpath"), Value::Next},
    {QLatin1StringView("platformtheme"), Value::Next},
    {QLatin1StringView("plugin"), Value::Next},
    {QLatin1StringView("qwindowgeometry"), Value::Next},
    {QLatin1StringView("qwindowicon"), Value::Next},
    {QLatin1StringView("qwindowtitle"), Value::Next},
    {QLatin1StringView("session"), Value::Next},
    {QLatin1StringView("display"), Value::Next},
    {QLatin1StringView("geometry"), Value::Next},
    {QLatin1StringView("style"), Value::NextOrEquals},
    {QLatin1StringView("stylesheet"), Value::NextOrEquals},
    {QLatin1StringView("qmljsdebugger"), Value::NextOrEquals},
    {QLatin1StringView("reverse"), Value::None},
    {QLatin1StringView("widgetcount"), Value::None},
};

// Expects the name without dashes and without "=value"; the match is exact and case-sensitive.
// Returns null for an unknown name.
const QtOption* qtOption(const QString& name) {
    for (const QtOption& option : qtOptions) {
        if (name == option.name)
            return &option;
    }
    return nullptr;
}

// Nothing goes to standard output: the message and a pointer to --help are for standard error.
ProgramOptions::Outcome refused(const QString& what) {
    return {2, QString(), QStringLiteral("pelmora: %1\nПодробнее: pelmora --help\n").arg(what)};
}

} // namespace

namespace ProgramOptions {

QString help() {
    return QStringLiteral("Использование: pelmora [ПАРАМЕТР]\n"
                          "Дневник питания и планировщик рациона: открывает окно программы.\n"
                          "\n"
                          "  -h, --help     показать эту справку и выйти\n"
                          "  -v, --version  показать версию и выйти\n"
                          "\n"
                          "Принимаются и параметры, общие для всех программ на Qt, например -platform ИМЯ.\n"
                          "Данные хранятся в ~/.local/share/Pelmora; без окна с ними работает pelmora-cli.\n"
                          "Диагностические сообщения (в них есть записи дневника и профиль) выключены;\n"
                          "включить их: QT_LOGGING_RULES='pelmora.*.debug=true' pelmora\n");
}

QString version() {
    // PELMORA_VERSION has to be a string literal, since it is joined to its neighbours at compile
    // time.
    return QStringLiteral("pelmora " PELMORA_VERSION "\n");
}

std::optional<Outcome> read(const QStringList& args) {
    // This pass comes first so that help and version win wherever they stand, even after an
    // argument the second pass would refuse.
    for (const QString& arg : args) {
        if (arg == u"--help" || arg == u"-h")
            return Outcome{0, help(), QString()};
        if (arg == u"--version" || arg == u"-v")
            return Outcome{0, version(), QString()};
    }
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // Values are skipped below, so a word without a dash that arrives here belongs to no
        // option. A lone "-" is refused as well.
        if (!arg.startsWith(u'-') || arg == u"-")
            return refused(QStringLiteral("лишний аргумент «%1»: программа не открывает файлов").arg(arg));
        QString name = arg.mid(arg.startsWith(QStringLiteral("--")) ? 2 : 1);
        const qsizetype equals = name.indexOf(u'=');
        // Cuts the value off for the lookup: "--style=fusion" becomes "style=fusion", equals is 5
        // and the name "style".
        if (equals >= 0)
            name.truncate(equals);
        const QtOption* option = qtOption(name);
        // "=" is accepted for the style-like options only, so "-platform=xcb" is refused although
        // "-platform xcb" passes.
        if (!option || (equals >= 0 && option->value != Value::NextOrEquals))
            return refused(QStringLiteral("неизвестный параметр «%1»").arg(arg));
        if (option->value != Value::None && equals < 0) {
            if (i + 1 >= args.size())
                return refused(QStringLiteral("у параметра «%1» нет значения").arg(arg));
            // Steps over the value, so in "-platform xcb" the word "xcb" isn't taken for an extra
            // argument. A value given after "=" uses up no further argument.
            ++i;
        }
    }
    return std::nullopt;
}

} // namespace ProgramOptions

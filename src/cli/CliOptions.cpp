/*
 * Parses the options of one command against a list of known ones and hands out their values
 * checked. The constructor does all the parsing and keeps the raw texts by option name, so
 * unknown, repeated or incomplete options fail before a value is asked for. The getters convert
 * and check ranges only when called, and report problems as CliUsageError, which CliError::guard
 * turns into the usage and status 2. Construction and getters therefore belong inside a guard.
 */
#include "CliOptions.h"

#include "CliError.h"
#include "EntryTsv.h"
#include "core/app/Numbers.h"

namespace {

QString optionName(const char* name) {
    return QStringLiteral("--") + QString::fromLatin1(name);
}

QString range(double minimum, double maximum) {
    return QStringLiteral("от %1 до %2").arg(Numbers::shortest(minimum), Numbers::shortest(maximum));
}

} // namespace

CliOptions::CliOptions(const QStringList& args, const QList<Option>& known) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        const Option* option = nullptr;
        for (const Option& candidate : known) {
            // The whole argument must match, so "--limit=5" counts as an unknown option.
            if (arg == optionName(candidate.name))
                option = &candidate;
        }
        if (!option)
            throw CliUsageError(arg.startsWith(QStringLiteral("--"))
                                    ? QStringLiteral("неизвестный параметр %1").arg(arg)
                                    : QStringLiteral("лишний аргумент «%1»").arg(arg));
        const QString name = QString::fromLatin1(option->name);
        if (m_values.contains(name))
            throw CliUsageError(QStringLiteral("%1 указан дважды").arg(arg));
        // The last value would stand at i + values, which must be below the size. With 3
        // arguments, an option at 1 that takes 2 values needs index 3 and is refused.
        if (i + option->values >= args.size())
            throw CliUsageError(
                option->values == 1
                    ? QStringLiteral("после %1 нужно значение").arg(arg)
                    : QStringLiteral("после %1 нужно значений: %2").arg(arg).arg(option->values));
        // Values are taken as they stand, even when they start with "--". An option with no values
        // stores an empty list, which is enough for has.
        m_values.insert(name, args.mid(i + 1, option->values));
        i += option->values;
    }
}

bool CliOptions::has(const char* name) const {
    return m_values.contains(QString::fromLatin1(name));
}

QStringList CliOptions::values(const char* name) const {
    if (!has(name))
        throw CliUsageError(QStringLiteral("не указан %1").arg(optionName(name)));
    return m_values.value(QString::fromLatin1(name));
}

long long CliOptions::integer(const char* name, long long minimum, long long maximum) const {
    const QString text = values(name).value(0);
    const std::optional<long long> value = Numbers::readInteger(text);
    // The user's text is filled in last, so a "%1" inside it is not taken for a placeholder.
    if (!value || *value < minimum || *value > maximum)
        throw CliUsageError(QStringLiteral("%1 — целое число от %2 до %3, а не «%4»")
                                .arg(optionName(name))
                                .arg(minimum)
                                .arg(maximum)
                                .arg(text));
    return *value;
}

long long CliOptions::integer(const char* name, long long minimum, long long maximum,
                              long long fallback) const {
    // The fallback is returned without a range check, so it may lie outside the limits as a mark
    // for "not given".
    return has(name) ? integer(name, minimum, maximum) : fallback;
}

double CliOptions::number(const char* name, double minimum, double maximum) const {
    return number(values(name).value(0), optionName(name), minimum, maximum);
}

double CliOptions::number(const QString& text, const QString& what, double minimum, double maximum) {
    const std::optional<double> value = EntryTsv::readNumber(text);
    if (!value || *value < minimum || *value > maximum)
        throw CliUsageError(
            QStringLiteral("%1 — число %2, а не «%3»").arg(what, range(minimum, maximum), text));
    return *value;
}

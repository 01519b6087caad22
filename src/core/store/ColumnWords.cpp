/*
 * Turns a column name into the Russian word shown in messages, by one lookup in a fixed table that
 * is shared by all calls and never changes once built.
 */
#include "ColumnWords.h"

#include <QHash>

namespace ColumnWords {

QString of(const QString& column) {
    // Built on the first call and kept; C++ guarantees that this happens once even when threads
    // meet here. Keys are compared with case: "limitCalo" is found, "limitcalo" is not.
    static const QHash<QString, QString> words = {
        {QStringLiteral("id"), QStringLiteral("номер")},
        {QStringLiteral("day"), QStringLiteral("день")},
        {QStringLiteral("clock"), QStringLiteral("приём пищи")},
        {QStringLiteral("weight"), QStringLiteral("вес")},
        {QStringLiteral("name"), QStringLiteral("название")},
        {QStringLiteral("desc"), QStringLiteral("описание")},
        {QStringLiteral("prote"), QStringLiteral("белки")},
        {QStringLiteral("fat"), QStringLiteral("жиры")},
        {QStringLiteral("carb"), QStringLiteral("углеводы")},
        {QStringLiteral("calo"), QStringLiteral("ккал")},
        {QStringLiteral("ratio"), QStringLiteral("баланс БЖУ")},
        {QStringLiteral("water"), QStringLiteral("вода")},
        {QStringLiteral("note"), QStringLiteral("заметка")},
        {QStringLiteral("gender"), QStringLiteral("пол")},
        {QStringLiteral("age"), QStringLiteral("возраст")},
        {QStringLiteral("height"), QStringLiteral("рост")},
        {QStringLiteral("mobile"), QStringLiteral("активность")},
        {QStringLiteral("dream"), QStringLiteral("цель")},
        {QStringLiteral("limitCalo"), QStringLiteral("лимит калорий")},
        {QStringLiteral("autoCalo"), QStringLiteral("расчётный лимит")},
        {QStringLiteral("normProto"), QStringLiteral("норма белков")},
        {QStringLiteral("normFat"), QStringLiteral("норма жиров")},
        {QStringLiteral("normCarb"), QStringLiteral("норма углеводов")},
    };
    // The second argument is what value() gives for a missing key, so "calo" becomes «ккал» while
    // a column without an entry comes back unchanged instead of as an empty string.
    return words.value(column, column);
}

} // namespace ColumnWords

/*
 * Turns stored profile codes into words. The lists are built once and shared by reference, and the
 * same lists serve both the choices and the lookups, so their order must stay equal to the stored
 * codes.
 */
#include "ProfileTexts.h"

namespace ProfileTexts {

namespace {

QString textAt(const QStringList& texts, std::int64_t code) {
    // The range is checked on the full 64-bit code before the cast, so activity 6 or -1 gives an
    // empty text.
    return code >= 0 && code < texts.size() ? texts[static_cast<qsizetype>(code)] : QString();
}

} // namespace

const QStringList& genders() {
    static const QStringList texts = {QStringLiteral("Женщина"), QStringLiteral("Мужчина")};
    return texts;
}

const QStringList& activities() {
    static const QStringList texts = {
        QStringLiteral("Без учета активности"), QStringLiteral("Сидячий образ жизни"),
        QStringLiteral("Небольшая активность"), QStringLiteral("Умеренная активность"),
        QStringLiteral("Высокая активность"),   QStringLiteral("Очень высокая активность")};
    return texts;
}

const QStringList& goals() {
    static const QStringList texts = {QStringLiteral("Хочу снизить вес"),
                                      QStringLiteral("Мой вес меня устраивает"),
                                      QStringLiteral("Хочу набрать вес")};
    return texts;
}

QString gender(std::int64_t code) {
    // Does not go through textAt, because every nonzero code maps to index 1 and no code is out of
    // range.
    return genders()[code != 0 ? 1 : 0];
}

QString activity(std::int64_t mobile) {
    return textAt(activities(), mobile);
}

QString goal(std::int64_t dream) {
    return textAt(goals(), dream);
}

} // namespace ProfileTexts

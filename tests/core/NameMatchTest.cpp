/*
 * Checks the folding of names and the wildcard matching that works on folded names, where "%"
 * stands for a run of characters and "_" for one. Tables of fixed cases come first; then 4000
 * random pairs of text and pattern are compared with SQLite's LIKE, and 4000 more with a regular
 * expression built in the test. Both random generators have fixed seeds, so a pair that fails
 * comes back on the next run.
 */
#include "core/store/NameMatch.h"

#include "TestSupport.h"
#include "core/store/NameFolding.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

namespace {

// Only the name is folded here. A pattern such as "%молоко%" can therefore match the folded
// "МОЛОКО 2,5%" only if NameMatch folds the pattern on its own.
bool nameMatches(const QString& name, const QString& pattern) {
    return NameMatch(pattern.toStdString()).matches(NameFolding::folded(name.toStdString()));
}

QString foldedText(const QString& text) {
    return QString::fromStdString(NameFolding::folded(text.toStdString()));
}

} // namespace

TEST(NameFolding, UpperCasesEveryScriptAndReadsYoAsYe) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {{"молоко 2,5%", "МОЛОКО 2,5%"},
                 {"Свёкла", "СВЕКЛА"},
                 {"ЁЖИК ёжик", "ЕЖИК ЕЖИК"},
                 {"ѐ ђ џ", "Ѐ Ђ Џ"},
                 {"crème brûlée", "CRÈME BRÛLÉE"},
                 {"straße", "STRAßE"}, // ß has no single upper-case letter
                 {"", ""},
                 {"日本 abc", "日本 ABC"}};
    for (const auto& c : cases)
        EXPECT_EQ(NameFolding::folded(c.text), std::string(c.folded)) << c.text;
    // Bytes that are not UTF-8 pass through untouched.
    EXPECT_EQ(NameFolding::folded("a\xC3(z"), std::string("A\xC3(Z"));
}

// The short ways for Cyrillic must give what the general rule gives.
TEST(NameFolding, TheWholeCyrillicBlockFollowsUnicode) {
    QString all;
    QString expected;
    for (char32_t c = 0x400; c <= 0x4FF; ++c) {
        all += QString::fromUcs4(&c, 1);
        // Ё (U+0401) and ё (U+0451) both become Е (U+0415); the other 254 code points take
        // Unicode's own upper case.
        const char32_t upper = c == 0x401 || c == 0x451 ? char32_t(0x415) : QChar::toUpper(c);
        expected += QString::fromUcs4(&upper, 1);
    }
    EXPECT_EQ(foldedText(all), expected);
    // The expected text holds neither "%" nor "_", so as a pattern it has to match all 256 letters
    // one for one.
    EXPECT_TRUE(nameMatches(all, expected));
}

// "_" counts letters, not bytes: "молоко" is 12 bytes of UTF-8 but needs six of them. "aaab"
// against "%aab%" needs a second try: from the first "a" the match breaks at the third letter,
// from the second it succeeds. In "aba" the first "ab" is used up, and the "a" left over cannot
// satisfy the second.
TEST(NameMatch, IgnoresCaseInEveryScriptAndKeepsItsWildcards) {
    const struct {
        const char* text;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"Молоко 2,5%", "%молоко%", true},
        {"молоко", "%МОЛОКО%", true},
        {"МОЛОКО", "%Молоко%", true},
        {"Свёкла", "%свекла%", true},
        {"СВЕКЛА", "%свёкла%", true},
        {"ежевика", "ЁЖ%", true},
        {"Сыр", "%сыры%", false},
        {"молоко", "м_л%", true},
        {"молоко", "м_л", false},
        {"молоко", "_____", false},
        {"молоко", "______", true},
        {"", "%", true},
        {"", "_", false},
        {"", "", true},
        {"x", "", false},
        {"x", "%%", true},
        {"aXbYc", "a%b%c", true},
        {"aXcYb", "a%b%c", false},
        {"xxabc", "%ABC", true},
        {"abcx", "%abc", false},
        {"aaab", "%aab%", true},
        {"abab", "%ab%ab%", true},
        {"aba", "%ab%ab%", false},
        {"Crème", "%CRÈME%", true},
        {"10% жирности", "%10%%", true},
        {"ab", "a%b", true},
        {"a!_b", "%!_%", true}, // no escape character: "!" is a letter
        {"a!b", "a!_b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nameMatches(str(c.text), str(c.pattern)), c.matches) << c.text << " LIKE " << c.pattern;
}

// On text of ASCII letters SQLite's own LIKE is right: both must agree on every pattern.
TEST(NameMatch, AgreesWithTheStockLikeOnAscii) {
    SQLite::Database stock(":memory:");
    SQLite::Statement like(stock, "select ? like ?");
    QRandomGenerator random(20240501);
    const QString alphabet = QStringLiteral("aAb_%!");
    const auto randomText = [&](int maxLength) {
        QString text;
        // bounded() leaves out its upper limit, so the + 1 makes maxLength itself possible; empty
        // texts and patterns occur too.
        const int length = random.bounded(maxLength + 1);
        for (int i = 0; i < length; ++i)
            text += alphabet.at(random.bounded(alphabet.size()));
        return text;
    };
    for (int i = 0; i < 4000; ++i) {
        const QString text = randomText(7);
        const QString pattern = randomText(6);
        // SQLite refuses new bindings on a statement that has been stepped until it is reset.
        like.reset();
        like.bind(1, text.toStdString());
        like.bind(2, pattern.toStdString());
        like.executeStep();
        ASSERT_EQ(nameMatches(text, pattern), like.getColumn(0).getInt() == 1)
            << text.toStdString() << " LIKE " << pattern.toStdString();
    }
}

// Russian text against a plain reference: both sides upper-cased with Ё as Е, "%" as any run and
// "_" as any one letter.
TEST(NameMatch, AgreesWithAReferenceOnRussian) {
    QRandomGenerator random(7);
    const QString alphabet = QString::fromUtf8("аАбЁёеЕx%_");
    const auto randomText = [&](int maxLength) {
        QString text;
        const int length = random.bounded(maxLength + 1);
        for (int i = 0; i < length; ++i)
            text += alphabet.at(random.bounded(alphabet.size()));
        return text;
    };
    // Takes its argument by value; "%" and "_" have no upper case, so folding a pattern keeps its
    // wildcards.
    const auto fold = [](QString text) { return text.toUpper().replace(QChar(0x401), QChar(0x415)); };
    for (int i = 0; i < 4000; ++i) {
        const QString text = randomText(7);
        const QString pattern = randomText(5);
        QString expression;
        for (const QChar c : fold(pattern))
            expression += c == u'%'   ? QStringLiteral(".*")
                          : c == u'_' ? QStringLiteral(".")
                                      : QRegularExpression::escape(QString(c));
        // LIKE must cover the whole text, hence the anchoring. The pattern "ё_%" amounts to the
        // expression "Е..*", which matches "ежик" but not "е".
        const bool expected = QRegularExpression(QRegularExpression::anchoredPattern(expression),
                                                 QRegularExpression::DotMatchesEverythingOption)
                                  .match(fold(text))
                                  .hasMatch();
        ASSERT_EQ(nameMatches(text, pattern), expected)
            << text.toStdString() << " LIKE " << pattern.toStdString();
    }
}

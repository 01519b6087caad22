/*
 * Checks the upper() and LIKE that the program puts in place of SQLite's own, which fold case
 * outside ASCII and read Ё as Е. Fixed tables pin down single rules. Two random tests compare LIKE
 * with independent references: a bare SQLite database for ASCII and a regular expression for
 * Russian. Tests that use TestDatabase get a connection with the functions already in place, while
 * the UTF-16 test opens a plain database and has to install them before its first query. Single
 * queries go through value(), and the random tests prepare their statements once and rebind them
 * for each pair.
 */
#include "core/store/SqlFunctions.h"

#include "TestSupport.h"
#include "core/store/SqlAccess.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

namespace {

// The one value of a query of one column; a null QVariant for NULL.
QVariant value(SQLite::Database& db, const QString& sql, const QVariantList& args = {}) {
    // Needs a result with at least one row and one column. A select without a table and a count(*)
    // both give exactly one row, so only a query on a table has to make sure that a row exists.
    return Sql::rawQuery(db, sql, args).first().columns().front().second;
}

} // namespace

TEST(SqlFunctions, UpperCoversEveryScriptAndReadsYoAsYe) {
    TestDatabase s;
    SQLite::Database& db = s->database.connection();
    // Only Ё and ё change to another letter: "ЁЖИК ёжик" gives "ЕЖИК ЕЖИК". The similar ѐ keeps
    // its own capital Ѐ, so the rule is not a general removal of marks, and è in "crème" stays È.
    const struct {
        const char* text;
        const char* upper;
    } cases[] = {{"молоко 2,5%", "МОЛОКО 2,5%"},
                 {"Свёкла", "СВЕКЛА"},
                 {"ЁЖИК ёжик", "ЕЖИК ЕЖИК"},
                 {"ѐ ђ џ", "Ѐ Ђ Џ"},
                 {"crème brûlée", "CRÈME BRÛLÉE"},
                 {"straße", "STRAßE"}, // ß has no single upper-case letter
                 {"", ""},
                 {"日本 abc", "日本 ABC"}};
    for (const auto& c : cases) {
        EXPECT_EQ(value(db, QStringLiteral("select upper(?)"), {str(c.text)}).toString(), str(c.upper))
            << c.text;
    }
    // NULL stays NULL and does not become an empty string.
    EXPECT_TRUE(value(db, QStringLiteral("select upper(null)")).isNull());
    // A number is taken by its text, which has no letters to change.
    EXPECT_EQ(value(db, QStringLiteral("select upper(12.5)")).toString(), QStringLiteral("12.5"));
    // Bytes that are not UTF-8 pass through untouched.
    EXPECT_EQ(value(db, QStringLiteral("select hex(upper(cast(x'61C3287A' as text)))")).toString(),
              QStringLiteral("41C3285A"));
}

// The short ways for Cyrillic must give what the general rule gives.
TEST(SqlFunctions, UpperOfTheWholeCyrillicBlockFollowsUnicode) {
    TestDatabase s;
    QString all;
    QString expected;
    // All 256 code points from U+0400 to U+04FF go into one string, including those without a
    // case, which must come back unchanged.
    for (char32_t c = 0x400; c <= 0x4FF; ++c) {
        all += QString::fromUcs4(&c, 1);
        // U+0401 and U+0451 are Ё and ё, and both are expected as U+0415, Е. The rest follow Qt's
        // Unicode tables.
        const char32_t upper = c == 0x401 || c == 0x451 ? char32_t(0x415) : QChar::toUpper(c);
        expected += QString::fromUcs4(&upper, 1);
    }
    EXPECT_EQ(value(s->database.connection(), QStringLiteral("select upper(?)"), {all}).toString(), expected);
    // The block holds neither "%" nor "_", so the pattern is purely literal and each letter must
    // match its own folded form.
    EXPECT_EQ(value(s->database.connection(), QStringLiteral("select ? like ?"), {all, expected}).toInt(), 1);
}

TEST(SqlFunctions, LikeIgnoresCaseInEveryScriptAndKeepsItsWildcards) {
    TestDatabase s;
    SQLite::Database& db = s->database.connection();
    // "_" stands for one letter, not one byte: "молоко" has 6 letters in 12 bytes of UTF-8, so six
    // underscores match and five do not. "aaab" against "%aab%" needs a second try, since the run
    // starting at the first "a" fails at the third letter. "aba" against "%ab%ab%" fails because
    // the second "ab" may not reuse letters of the first.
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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(value(db, QStringLiteral("select ? like ?"), {str(c.text), str(c.pattern)}).toInt(),
                  c.matches ? 1 : 0)
            << c.text << " LIKE " << c.pattern;
    }
    // Results of upper() go to LIKE as they are; other functions' results are brought to search form.
    EXPECT_EQ(value(db, QStringLiteral("select upper('свёкла') like '%свекл%'")).toInt(), 1);
    // SQLite's json() gives its text a subtype and keeps the small ё, so this matches only if LIKE
    // still folds the text itself.
    EXPECT_EQ(value(db, QStringLiteral("select json('\"свёкла\"') like '%СВЕКЛ%'")).toInt(), 1);
    // The outermost call decides: the text comes from lower(), so it is folded again although
    // upper() ran inside.
    EXPECT_EQ(value(db, QStringLiteral("select lower(upper('свёкла')) like '%СВЕКЛ%'")).toInt(), 1);
    // NULL on either side gives NULL, not 0, as in standard SQL.
    EXPECT_TRUE(value(db, QStringLiteral("select null like '%'")).isNull());
    EXPECT_TRUE(value(db, QStringLiteral("select 'a' like null")).isNull());
}

TEST(SqlFunctions, LikeWithEscape) {
    TestDatabase s;
    SQLite::Database& db = s->database.connection();
    // In "%10!%%" the pair "!%" is a literal percent sign between two wildcards. "Сыр 10%
    // жирности" contains "10%" and matches, while "Сыр 100 г" has a 0 in that place and does not.
    const struct {
        const char* text;
        const char* pattern;
        const char* escape;
        bool matches;
    } cases[] = {
        {"Сыр 10% жирности", "%10!%%", "!", true},
        {"Сыр 100 г", "%10!%%", "!", false},
        {"a_b", "a!_b", "!", true},
        {"axb", "a!_b", "!", false},
        {"ab!", "ab!", "!", false}, // an escape with nothing after it matches nothing
        {"a%", "a%%", "%", true},   // "%" as the escape is no wildcard any more
        {"ab", "a%%", "%", false},
        {"Ёлка", "ё%", "\\", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(value(db, QStringLiteral("select ? like ? escape ?"),
                        {str(c.text), str(c.pattern), str(c.escape)})
                      .toInt(),
                  c.matches ? 1 : 0)
            << c.text << " LIKE " << c.pattern << " ESCAPE " << c.escape;
    }
    EXPECT_TRUE(value(db, QStringLiteral("select 'a' like 'a' escape null")).isNull());
    // The escape must be exactly one character, so an empty one and one of two characters are
    // errors of the query, not patterns without a match.
    for (const char* bad : {"", "!!"}) {
        EXPECT_THROW(value(db, QStringLiteral("select 'a' like 'a' escape ?"), {str(bad)}), SQLite::Exception)
            << bad;
    }
}

// On text of ASCII letters the stock LIKE is right: both must agree on every pattern.
TEST(SqlFunctions, LikeAgreesWithTheStockLikeOnAscii) {
    TestDatabase s;
    SQLite::Database& ours = s->database.connection();
    // No functions are installed here, so this connection keeps SQLite's built-in LIKE as the
    // reference.
    SQLite::Database stock(":memory:");
    // The fixed seed gives the same pairs in each run, so a failure can be repeated.
    QRandomGenerator random(20240501);
    // Few letters make matches frequent. The wildcards and the escape also land in the text, where
    // they must count as ordinary characters.
    const QString alphabet = QStringLiteral("aAb_%!");
    const auto randomText = [&](int maxLength) {
        QString text;
        // bounded() excludes its upper limit, so the +1 allows lengths from 0 to maxLength, empty
        // text and empty pattern included.
        const int length = random.bounded(maxLength + 1);
        for (int i = 0; i < length; ++i)
            text += alphabet.at(random.bounded(alphabet.size()));
        return text;
    };
    SQLite::Statement plainOurs(ours, "select ? like ?");
    SQLite::Statement plainStock(stock, "select ? like ?");
    SQLite::Statement escapedOurs(ours, "select ? like ? escape '!'");
    SQLite::Statement escapedStock(stock, "select ? like ? escape '!'");
    const auto run = [](SQLite::Statement& statement, const QString& text, const QString& pattern) {
        // SQLite refuses to bind to a statement that has been stepped and not reset, so the reset
        // comes before the binds.
        statement.reset();
        statement.bind(1, text.toStdString());
        statement.bind(2, pattern.toStdString());
        statement.executeStep();
        return statement.getColumn(0).getInt();
    };
    for (int i = 0; i < 4000; ++i) {
        const QString text = randomText(7);
        const QString pattern = randomText(6);
        ASSERT_EQ(run(plainOurs, text, pattern), run(plainStock, text, pattern))
            << text.toStdString() << " LIKE " << pattern.toStdString();
        ASSERT_EQ(run(escapedOurs, text, pattern), run(escapedStock, text, pattern))
            << text.toStdString() << " LIKE " << pattern.toStdString() << " ESCAPE !";
    }
}

// Russian text against a plain reference: both sides upper-cased with Ё as Е, "%" as any run and
// "_" as any one letter.
TEST(SqlFunctions, LikeAgreesWithAReferenceOnRussian) {
    TestDatabase s;
    // The second form hands LIKE a result of upper(), which it takes as already folded.
    SQLite::Statement like(s->database.connection(), "select ? like ?, upper(?1) like ?2");
    QRandomGenerator random(7);
    const QString alphabet = QString::fromUtf8("аАбЁёеЕx%_");
    const auto randomText = [&](int maxLength) {
        QString text;
        const int length = random.bounded(maxLength + 1);
        for (int i = 0; i < length; ++i)
            text += alphabet.at(random.bounded(alphabet.size()));
        return text;
    };
    // Upper-casing first turns ё into Ё, so one replacement covers both. In the opposite order a
    // small ё would end up as Ё.
    const auto fold = [](QString text) { return text.toUpper().replace(QChar(0x401), QChar(0x415)); };
    for (int i = 0; i < 4000; ++i) {
        const QString text = randomText(7);
        const QString pattern = randomText(5);
        QString expression;
        // The folded pattern is translated letter by letter: "ё_%" becomes "Е_%" and then "Е..*".
        // Other characters are escaped so that none acts as regular expression syntax.
        for (const QChar c : fold(pattern))
            expression += c == u'%'   ? QStringLiteral(".*")
                          : c == u'_' ? QStringLiteral(".")
                                      : QRegularExpression::escape(QString(c));
        // LIKE must cover the whole text, hence the anchoring. Without it "а" would be found
        // inside "xа".
        const bool expected = QRegularExpression(QRegularExpression::anchoredPattern(expression),
                                                 QRegularExpression::DotMatchesEverythingOption)
                                  .match(fold(text))
                                  .hasMatch();
        like.reset();
        like.bind(1, text.toStdString());
        like.bind(2, pattern.toStdString());
        like.executeStep();
        ASSERT_EQ(like.getColumn(0).getInt() == 1, expected)
            << text.toStdString() << " LIKE " << pattern.toStdString();
    }
}

TEST(SqlFunctions, WorkInAUtf16DatabaseToo) {
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // The encoding can be set only while the database is still empty, so this comes before the
    // first table.
    db.exec("PRAGMA encoding = 'UTF-16'");
    db.exec("CREATE TABLE food (name TEXT)");
    SqlFunctions::install(db);
    Sql::rawUpdate(db, QStringLiteral("insert into food values (?)"), {str("Свёкла")});
    EXPECT_EQ(value(db, QStringLiteral("select upper(name) from food")).toString(), str("СВЕКЛА"));
    // The column side is already "СВЕКЛА", so the row is counted only if the pattern is folded to
    // "%СВЕКЛ%" as well.
    EXPECT_EQ(
        value(db, QStringLiteral("select count(*) from food where upper(name) like ?"), {str("%свекл%")})
            .toInt(),
        1);
}

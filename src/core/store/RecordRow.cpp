/*
 * Turns loosely typed column values into record fields without throwing on bad ones: each read
 * gives a usable value and notes what it had to replace. Numeric reads check the stored kind first
 * and then pass through ranged(), which applies the limits of the table's column. The notes gather
 * in the object, so report() belongs after the last read; it joins them into one message for
 * DamagedValues. The row is held by reference and has to outlive the reader.
 */
#include "RecordRow.h"

#include "ColumnWords.h"
#include "DamagedValues.h"
#include "core/app/AmountLimit.h"
#include "core/app/DayArithmetic.h"
#include "core/app/NameCap.h"
#include "core/nutrition/MealSlots.h"

#include <QDate>

#include <cmath>
#include <utility>

namespace {

// Goes by the stored kind, not by what could be converted: the text "12" is no integer here and
// ends up as unreadable.
bool isInteger(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool isDouble(const QVariant& value) {
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

// Whole numbers a double holds exactly.
constexpr double exactLimit = 9007199254740992.0; // 2^53

// "значение «вес» не читается и принято за 0", or for several "значения «вес», «ккал» ...".
QString problemOf(const QStringList& words, const char* one, const char* many) {
    if (words.size() == 1)
        return QStringLiteral("значение «%1» ").arg(words.first()) + QString::fromUtf8(one);
    // The separator closes one quotation mark and opens the next; the template supplies the
    // outermost pair.
    return QStringLiteral("значения «%1» ").arg(words.join(QStringLiteral("», «"))) + QString::fromUtf8(many);
}

// A value read in place of one out of range, as the user knows it: a meal slot by its name.
QString shownValue(const QString& key, double value) {
    if (key == u"clock")
        return u'«' + MealSlots::names().value(static_cast<qsizetype>(value)) + u'»';
    // Fifteen significant digits show 0.1 as 0.1, without the tail of its binary form.
    return QString::number(value, 'g', 15);
}

} // namespace

// The ranges are looked up by m_table because `table` is already moved from; this needs m_table
// declared before m_ranges.
RecordRow::RecordRow(const RowMap& row, QString table)
    : m_row(row), m_table(std::move(table)), m_ranges(ValueRanges::columnsOf(m_table)) {}

void RecordRow::unreadable(const QString& key) {
    m_unreadable << ColumnWords::of(key);
}

double RecordRow::ranged(const QString& key, double value) {
    for (const ValueRanges::ColumnRange& column : m_ranges) {
        if (key != QLatin1String(column.column))
            continue;
        if (column.range.holds(value))
            return value;
        const double inPlace = column.range.inPlaceOf(value);
        // Columns that fall back to 0 share one sentence in report(), so their word is enough; the
        // others each name their own replacement and need a whole sentence.
        if (column.range.outside == ValueRanges::Range::Outside::Zero)
            m_outside << ColumnWords::of(key);
        else
            m_nearest << QStringLiteral("значение «%1» вне допустимых пределов и принято за %2")
                             .arg(ColumnWords::of(key), shownValue(key, inPlace));
        return inPlace;
    }
    return value;
}

// Only a null is absent. An unreadable value gives 0, so integer() uses its fallback for nulls
// alone.
std::optional<std::int64_t> RecordRow::optionalInteger(const QString& key) {
    const QVariant value = m_row.value(key);
    if (value.isNull())
        return std::nullopt;
    std::optional<std::int64_t> read;
    if (isInteger(value)) {
        read = value.toLongLong();
    } else if (isDouble(value)) {
        // A whole number stored as a real (a column without affinity) is still that number.
        const double v = value.toDouble();
        // 3.0 reads as 3 and 3.5 is refused. Infinity passes the first test but fails the second,
        // which also keeps the cast within 64 bits.
        if (std::trunc(v) == v && std::fabs(v) <= exactLimit)
            read = static_cast<std::int64_t>(v);
    }
    if (!read) {
        unreadable(key);
        return 0;
    }
    // An id of 9007199254740993 becomes 9007199254740992 here; if ranged() returns that unchanged,
    // the two doubles are equal and *read goes back with its last digit intact.
    const double asRead = static_cast<double>(*read);
    const double kept = ranged(key, asRead);
    // Within its range, or without one, the number stays as read: a double would round a large id.
    return kept == asRead ? *read : static_cast<std::int64_t>(kept);
}

std::int64_t RecordRow::integer(const QString& key, std::int64_t whenNull) {
    return optionalInteger(key).value_or(whenNull);
}

double RecordRow::number(const QString& key, double whenNull) {
    const QVariant value = m_row.value(key);
    if (value.isNull())
        return whenNull;
    if (isInteger(value) || isDouble(value)) {
        const double v = value.toDouble();
        // NaN fails this comparison as well and falls through to unreadable().
        if (std::fabs(v) <= AmountLimit::largest)
            return ranged(key, v);
    }
    unreadable(key);
    return 0;
}

double RecordRow::requiredNumber(const QString& key) {
    // Tested before number(), which would take the fallback for a null without noting any damage.
    if (m_row.value(key).isNull()) {
        unreadable(key);
        return 0;
    }
    return number(key, 0);
}

// Notes no damage whatever the value's kind, which is why it can be const; the length cap is left
// to name().
QString RecordRow::text(const QString& key, const QString& whenNull) const {
    const QVariant value = m_row.value(key);
    if (value.isNull())
        return whenNull;
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    // A number in a text column (a column without affinity) reads as its digits.
    return value.toString();
}

QString RecordRow::name(const QString& key, const QString& whenNull) {
    const QString read = text(key, whenNull);
    // The fallback is held to the cap too, since text() has already put it in place of a null.
    if (!NameCap::tooLong(read))
        return read;
    m_nameCut = true;
    return NameCap::cut(read);
}

void RecordRow::report(const QString& place) const {
    if (!damaged())
        return;
    QStringList problems;
    if (!m_unreadable.isEmpty())
        problems << problemOf(m_unreadable, "не читается и принято за 0", "не читаются и приняты за 0");
    if (!m_outside.isEmpty())
        problems << problemOf(m_outside, "вне допустимых пределов и принято за 0",
                              "вне допустимых пределов и приняты за 0");
    // These are already whole sentences, one for each column.
    problems << m_nearest;
    if (m_nameCut)
        problems << QStringLiteral("название длиннее %1 знаков обрезано").arg(NameCap::longest);
    // Built from the raw row, not the corrected values. A missing column leaves its place empty:
    // id 7 in name4 without a day gives "name4:7::" and then the name.
    const QString row = m_table + u':' + m_row.value(QStringLiteral("id")).toString() + u':' +
                        m_row.value(QStringLiteral("day")).toString() + u':' +
                        text(QStringLiteral("name"), QString()).left(40);
    DamagedValues::note(row, place, problems.join(QStringLiteral("; ")));
}

QString RecordRow::quoted(const QString& name) {
    constexpr qsizetype shown = 40;
    const QString trimmed = name.trimmed();
    // Forty characters stay whole; of forty-one the last gives way to the ellipsis.
    return u'«' + (trimmed.size() > shown ? trimmed.left(shown) + u'…' : trimmed) + u'»';
}

QString RecordRow::date(std::int64_t day) {
    return DayArithmetic::calendarDate(day).toString(QStringLiteral("dd.MM.yyyy"));
}

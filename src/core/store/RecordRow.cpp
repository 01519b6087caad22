#include "RecordRow.h"

#include "ColumnWords.h"
#include "DamagedValues.h"
#include "core/app/AmountLimit.h"
#include "core/app/DayArithmetic.h"
#include "core/app/NameCap.h"

#include <QDate>

#include <cmath>

namespace {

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

} // namespace

void RecordRow::unreadable(const QString& key) {
    m_unreadable << ColumnWords::of(key);
}

std::optional<std::int64_t> RecordRow::optionalInteger(const QString& key) {
    const QVariant value = m_row.value(key);
    if (value.isNull())
        return std::nullopt;
    if (isInteger(value))
        return value.toLongLong();
    // A whole number stored as a real (a column without affinity) is still that number.
    if (isDouble(value)) {
        const double v = value.toDouble();
        if (std::trunc(v) == v && std::fabs(v) <= exactLimit)
            return static_cast<std::int64_t>(v);
    }
    unreadable(key);
    return 0;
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
        if (std::fabs(v) <= AmountLimit::largest)
            return v;
    }
    unreadable(key);
    return 0;
}

double RecordRow::requiredNumber(const QString& key) {
    if (m_row.value(key).isNull()) {
        unreadable(key);
        return 0;
    }
    return number(key, 0);
}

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
    if (!NameCap::tooLong(read))
        return read;
    m_nameCut = true;
    return NameCap::cut(read);
}

void RecordRow::report(const QString& table, const QString& place) const {
    if (!damaged())
        return;
    QStringList problems;
    if (m_unreadable.size() == 1)
        problems << QStringLiteral("значение «%1» не читается и принято за 0").arg(m_unreadable.first());
    else if (!m_unreadable.isEmpty())
        problems << QStringLiteral("значения «%1» не читаются и приняты за 0")
                        .arg(m_unreadable.join(QStringLiteral("», «")));
    if (m_nameCut)
        problems << QStringLiteral("название длиннее %1 знаков обрезано").arg(NameCap::longest);
    const QString row = table + u':' + m_row.value(QStringLiteral("id")).toString() + u':' +
                        m_row.value(QStringLiteral("day")).toString() + u':' +
                        text(QStringLiteral("name"), QString()).left(40);
    DamagedValues::note(row, place, problems.join(QStringLiteral("; ")));
}

QString RecordRow::quoted(const QString& name) {
    constexpr qsizetype shown = 40;
    const QString trimmed = name.trimmed();
    return u'«' + (trimmed.size() > shown ? trimmed.left(shown) + u'…' : trimmed) + u'»';
}

QString RecordRow::date(std::int64_t day) {
    return DayArithmetic::calendarDate(day).toString(QStringLiteral("dd.MM.yyyy"));
}

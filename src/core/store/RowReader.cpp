#include "RowReader.h"

#include "RecordError.h"

#include <QLocale>

#include <cmath>

namespace RowReader {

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

bool isNumber(const QVariant& value) {
    return isInteger(value) || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

[[noreturn]] void wrongType(const QString& key, const char* expected, const QVariant& value) {
    throw RecordError(QStringLiteral("column \"%1\": expected %2, got %3")
                          .arg(key, QString::fromLatin1(expected), QString::fromLatin1(value.typeName()))
                          .toStdString());
}

} // namespace

std::optional<std::int64_t> optionalInteger(const RowMap& row, const QString& key) {
    const QVariant value = row.value(key);
    if (value.isNull())
        return std::nullopt;
    if (!isInteger(value))
        wrongType(key, "integer", value);
    return value.toLongLong();
}

std::int64_t integer(const RowMap& row, const QString& key, std::int64_t whenNull) {
    return optionalInteger(row, key).value_or(whenNull);
}

double number(const RowMap& row, const QString& key, double whenNull) {
    const QVariant value = row.value(key);
    if (value.isNull())
        return whenNull;
    if (!isNumber(value))
        wrongType(key, "number", value);
    return value.toDouble();
}

double requiredNumber(const RowMap& row, const QString& key) {
    const QVariant value = row.value(key);
    if (value.isNull())
        throw RecordError(QStringLiteral("column \"%1\" is null").arg(key).toStdString());
    return number(row, key, 0);
}

QString text(const RowMap& row, const QString& key, const QString& whenNull) {
    const QVariant value = row.value(key);
    if (value.isNull())
        return whenNull;
    if (value.typeId() != QMetaType::QString)
        wrongType(key, "text", value);
    return value.toString();
}

QString show(std::optional<std::int64_t> value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

QString show(double value) {
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (std::isfinite(value) && !text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

} // namespace RowReader

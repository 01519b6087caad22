#pragma once

#include "RowMap.h"

#include <QString>

#include <cstdint>
#include <optional>

// Typed reads of row values with the null rules of the records: a null value gives the
// fallback (or stays absent); a value of the wrong type throws RecordError.
namespace RowReader {

std::optional<std::int64_t> optionalInteger(const RowMap& row, const QString& key);
std::int64_t integer(const RowMap& row, const QString& key, std::int64_t whenNull);
double number(const RowMap& row, const QString& key, double whenNull);
double requiredNumber(const RowMap& row, const QString& key);
QString text(const RowMap& row, const QString& key, const QString& whenNull);

// The default text form of a value in diagnostic texts: integers as digits, numbers with a
// fraction part (100.0), absent values as "null".
QString show(std::optional<std::int64_t> value);
QString show(double value);

} // namespace RowReader

#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The default text form of record values in diagnostic texts.
namespace RowReader {

// Integers as digits, numbers with a fraction part (100.0), absent values as "null".
QString show(std::optional<std::int64_t> value);
QString show(double value);

} // namespace RowReader

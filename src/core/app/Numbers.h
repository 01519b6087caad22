#pragma once

#include <QString>

#include <optional>

// Number texts of the program: fixed decimals with "." and no grouping, halves rounded away
// from zero on the exact binary value (2.5 → 3, 2.675 → 2.67).
namespace Numbers {

// v with exactly `decimals` fraction digits; never "-0" for a value that rounds to zero.
QString fixed(double v, int decimals);
// "Round to n decimals": the fixed text read back as a number.
double roundTo(double v, int decimals);
// The shortest text that reads back to v, without an exponent for ordinary values (150, 12.5).
QString shortest(double v);

// Reading a number typed by the user: surrounding spaces ignored, "." as decimal mark; an integer
// or a decimal text ("12", "-5", "12.5", ".5", "5."). Empty or anything else: no number.
std::optional<double> read(const QString& text);
// As read(), but only integers with an optional sign ("150", "-5"; not "150.0").
std::optional<long long> readInteger(const QString& text);

} // namespace Numbers

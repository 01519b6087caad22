/*
 * Refuses a proposal only if it reads as a number above the maximum; the maximum itself passes.
 */
#include "RangeInputFormatter.h"

#include "Numbers.h"

QString RangeInputFormatter::format(const QString& previous, const QString& proposed) const {
    const std::optional<double> value = Numbers::read(proposed);
    if (value && *value > m_maximum)
        return previous;
    return proposed;
}

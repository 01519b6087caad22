#include "XlsxSheet.h"

#include "core/app/Numbers.h"

#include <algorithm>
#include <cmath>

QString XlsxCell::numberText(double value) {
    // Numbers::shortest writes large integers with an exponent; a cell's integer keeps its digits.
    if (std::isfinite(value) && value == std::trunc(value))
        return Numbers::fixed(value, 0);
    // So it writes small fractions that need many digits, which a reading of numbers takes for no
    // number: a millionth of a gram in a hundredth of a gram's weight is 0.01 per 100 g. Only
    // numbers far below that keep the exponent.
    const QString shortest = Numbers::shortest(value);
    if (shortest.contains(u'e') && std::fabs(value) < 1 && std::fabs(value) >= 1e-13) {
        for (int decimals = 1; decimals <= 32; ++decimals) {
            const QString digits = Numbers::fixed(value, decimals);
            if (digits.toDouble() == value)
                return digits;
        }
    }
    return shortest;
}

QString XlsxCell::text() const {
    switch (kind) {
    case Kind::Number:
        return numberText(number);
    case Kind::Boolean:
        return number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Kind::Text:
    case Kind::Error:
        break;
    }
    return string;
}

const XlsxCell* XlsxSheet::cell(int row, int column) const {
    const auto rowAt = std::lower_bound(rows.begin(), rows.end(), row,
                                        [](const XlsxRow& r, int number) { return r.number < number; });
    // lower_bound stops at the first row not before the wanted one: with rows 1 and 4, asking for
    // 2 lands on 4, hence the second test.
    if (rowAt == rows.end() || rowAt->number != row)
        return nullptr;
    const auto cellAt = std::lower_bound(rowAt->cells.begin(), rowAt->cells.end(), column,
                                         [](const XlsxCell& c, int wanted) { return c.column < wanted; });
    if (cellAt == rowAt->cells.end() || cellAt->column != column)
        return nullptr;
    return &*cellAt;
}

QString XlsxSheet::text(int row, int column) const {
    const XlsxCell* found = cell(row, column);
    return found ? found->text() : QString();
}

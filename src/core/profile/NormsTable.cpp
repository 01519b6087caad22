/*
 * Splits a calorie limit by three shares, computing everything once in the constructor; rows only
 * formats the stored arrays.
 */
#include "NormsTable.h"

#include "core/app/Numbers.h"

NormsTable::NormsTable(double protein, double fat, double carb, double limit) {
    const double sum = protein + fat + carb;
    // While the norms dialog has empty fields the shares can all be 0: no norms, not NaN.
    if (sum == 0)
        return;
    // The order protein, fat, carbohydrate must match kcalPerGram and the column headings in rows.
    const std::array<double, 3> shares{protein, fat, carb};
    const std::array<double, 3> kcalPerGram{4, 9, 4};
    for (std::size_t i = 0; i < shares.size(); ++i) {
        // Dividing by the sum lets shares be any parts: 30, 20, 50 of 2000 kcal give 600, 400,
        // 1000 kcal and 150, 44.4, 250 g.
        m_percent[i] = shares[i] / sum * 100;
        m_kcal[i] = shares[i] / sum * limit;
        m_grams[i] = shares[i] / sum * limit / kcalPerGram[i];
    }
}

QList<QStringList> NormsTable::rows() const {
    const auto row = [](const char* label, const std::array<double, 3>& values) {
        return QStringList{QString::fromUtf8(label), Numbers::fixed(values[0], 1),
                           Numbers::fixed(values[1], 1), Numbers::fixed(values[2], 1)};
    };
    return {
        QStringList{QStringLiteral("Состав"), QStringLiteral("Б"), QStringLiteral("Ж"), QStringLiteral("У")},
        row("В процентах", m_percent), row("Килокалориях", m_kcal), row("Граммах", m_grams)};
}

#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The protein, fat and carbohydrate norms of a limit: shares P, F, C (percent or any parts) of a
// limit L in kcal, as percent, kcal and grams (4 kcal per gram of protein and carbohydrate, 9 of
// fat). Shares that add up to 0 give a table of zeros.
class NormsTable {
public:
    NormsTable(double protein, double fat, double carb, double limit);

    // Each array: protein, fat, carbohydrate.
    const std::array<double, 3>& percent() const { return m_percent; }
    const std::array<double, 3>& kcal() const { return m_kcal; }
    const std::array<double, 3>& grams() const { return m_grams; }

    // The rows as shown, values with one decimal:
    // {"Состав", "Б", "Ж", "У"}, {"В процентах", ...}, {"Килокалориях", ...}, {"Граммах", ...}.
    QList<QStringList> rows() const;

private:
    std::array<double, 3> m_percent{};
    std::array<double, 3> m_kcal{};
    std::array<double, 3> m_grams{};
};

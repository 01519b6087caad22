#pragma once

#include <QWidget>

#include <array>

class QLabel;

// The protein, fat and carbohydrate norms of a limit as a small table: "Состав" with the column
// letters, then percent, kcal and grams. Labels are indented by two spaces; the three value
// columns start at fixed offsets so the table reads the same at every window width.
class NormsTableView final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::array<int, 3> columnOffsets{120, 170, 220};

    explicit NormsTableView(QWidget* parent = nullptr);

    // Shares P, F, C (percent or parts) of the limit L in kcal.
    void setNorms(double protein, double fat, double carb, double limit);

    // The text shown in row 0..3, column 0 (label) .. 3.
    QString cellText(int row, int column) const;

private:
    std::array<std::array<QLabel*, 4>, 4> m_cells{};
};

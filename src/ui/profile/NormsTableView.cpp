/*
 * Shows a four by four grid of labels that are created once and afterwards only change their text.
 * setNorms() has NormsTable work out the strings and copies them cell by cell into m_cells. Cells
 * are placed by coordinates without a layout, so the widget sets its own height and minimum width.
 */
#include "NormsTableView.h"

#include "core/profile/NormsTable.h"
#include "ui/kit/Theme.h"

#include <QLabel>

namespace {

constexpr int rowHeight = 24;
constexpr int lastColumnWidth = 64;

} // namespace

NormsTableView::NormsTableView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("normsTable"));
    setAccessibleName(QStringLiteral("Норма БЖУ"));
    const std::array<QColor, 3> letterColours{Theme::protein, Theme::fat, Theme::carb};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            auto* cell = new QLabel(this);
            cell->setObjectName(QStringLiteral("normsCell%1%2").arg(row).arg(column));
            const bool header = row == 0;
            cell->setFont(Theme::font(14, header && column > 0 ? QFont::Medium : QFont::Normal));
            QColor colour = column == 0 ? Theme::textDim : Theme::text;
            // Column 0 has no nutrient, so the colours are shifted by one: column 1 takes entry 0,
            // protein.
            if (header && column > 0)
                colour = letterColours[column - 1];
            cell->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
            const int x = column == 0 ? 0 : columnOffsets[column - 1];
            // Columns 1 and 2 reach to the start of the next one: offsets of 100 and 160 would
            // make column 1 60 pixels wide. The last has no successor and takes lastColumnWidth.
            const int width = column == 0  ? columnOffsets[0]
                              : column < 3 ? columnOffsets[column] - columnOffsets[column - 1]
                                           : lastColumnWidth;
            cell->setGeometry(x, row * rowHeight, width, rowHeight);
            cell->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            m_cells[row][column] = cell;
        }
    }
    setFixedHeight(4 * rowHeight);
    setMinimumWidth(columnOffsets[2] + lastColumnWidth);
    // Must come after the loop, as it writes to every label.
    setNorms(0, 0, 0, 0);
}

// Relies on rows() giving at least four rows of four strings, as the indexes aren't checked.
void NormsTableView::setNorms(double protein, double fat, double carb, double limit) {
    const QList<QStringList> rows = NormsTable(protein, fat, carb, limit).rows();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const QString text = rows[row][column];
            // The two spaces indent the first column; cellText() returns them as well.
            m_cells[row][column]->setText(column == 0 ? QStringLiteral("  ") + text : text);
        }
    }
}

QString NormsTableView::cellText(int row, int column) const {
    return m_cells[row][column]->text();
}

/*
 * Builds the tappable box around a value label and shifts a row so that boxed numbers line up with
 * unboxed titles. Both rely on the same padding constant.
 */
#include "ValueCell.h"

#include "core/catalogue/ValueEdit.h"
#include "core/store/Eat.h"
#include "ui/kit/Tappable.h"
#include "ui/kit/Theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace ValueCell {

// The label must already have its text: the accessible name is put together once, here, and does
// not follow later changes.
Tappable* make(QWidget* parent, const Eat& entry, int index, QLabel* label, const QColor& color, int width) {
    auto* cell = new Tappable(parent);
    cell->setObjectName(QStringLiteral("value%1").arg(index));
    cell->setAttribute(Qt::WA_Hover);
    cell->setAccessibleName(ValueEdit::title(entry, index) + QStringLiteral(" ") + label->text());
    cell->setToolTip(QStringLiteral("Изменить"));
    // The selector names the class, so the label inside does not get the box as well.
    cell->setStyleSheet(QStringLiteral("Tappable { background: %1; border-radius: 6px; }"
                                       "Tappable:hover { background: %2; }")
                            .arg(Theme::valueCell.name(), Theme::valueCellHover.name()));
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(padding, 3, padding, 3);
    label->setParent(cell);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    layout->addWidget(label);
    // A cell is 6 pixels narrower than its column: width 60 gives a cell of 54.
    if (width > 0)
        cell->setFixedWidth(width - 6);
    return cell;
}

// Moves the left margin relative to its present value, 20 becoming 15, so call it once per row.
void alignBoxedCells(QHBoxLayout* row) {
    QMargins margins = row->contentsMargins();
    margins.setLeft(margins.left() - padding);
    row->setContentsMargins(margins);
}

} // namespace ValueCell

/*
 * Makes a plain widget of fixed height and one colour; its layout sets the width.
 */
#include "Divider.h"

#include <QWidget>

namespace Divider {

QWidget* make(QWidget* parent, int height, const QColor& color) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(height);
    Theme::setBackground(line, color);
    return line;
}

} // namespace Divider

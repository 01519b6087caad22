/*
 * Makes a plain line of fixed height; color.name() leaves out alpha, so the line is drawn opaque.
 */
#include "Divider.h"

#include <QWidget>

namespace Divider {

QWidget* make(QWidget* parent, int height, const QColor& color) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(height);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(color.name()));
    return line;
}

} // namespace Divider

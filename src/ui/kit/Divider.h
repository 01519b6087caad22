#pragma once

#include "Theme.h"

#include <QColor>

class QWidget;

// The thin lines between the parts of a page, a row or a dialog.
namespace Divider {

QWidget* make(QWidget* parent, int height = 1, const QColor& color = Theme::divider);

} // namespace Divider

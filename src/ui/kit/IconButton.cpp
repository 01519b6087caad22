/*
 * Gives a tool button its flat look and its icon, with one name serving both screen readers and
 * the tooltip; make only creates the button and hands it to style.
 */
#include "IconButton.h"

#include "FlatButtonStyle.h"
#include "Icons.h"
#include "Theme.h"

#include <QToolButton>

namespace IconButton {

void style(QToolButton* button, char32_t icon, const QColor& color, int size, const QString& name,
           const QString& objectName) {
    if (!objectName.isEmpty())
        button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // Drawn at the size it is shown at: 24 gives a pixmap of 48 by 48 pixels at its ratio of 2.
    button->setIcon(Icons::icon(icon, color, size));
    button->setIconSize(QSize(size, size));
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setStyle(FlatButtonStyle::iconButtons());
}

QToolButton* make(char32_t icon, const QColor& color, int size, const QString& name,
                  const QString& objectName, QWidget* parent) {
    auto* button = new QToolButton(parent);
    style(button, icon, color, size, name, objectName);
    return button;
}

} // namespace IconButton

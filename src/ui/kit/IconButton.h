#pragma once

#include <QColor>
#include <QString>

class QToolButton;
class QWidget;

// The flat icon buttons of the bars (back, close, menu, ...): an icon named for screen readers
// and in its tooltip, lit under the pointer, ringed when it has the keyboard focus.
namespace IconButton {

// Gives `button` that look; for buttons of another class (MenuButton).
void style(QToolButton* button, char32_t icon, const QColor& color, int size, const QString& name,
           const QString& objectName = QString());
QToolButton* make(char32_t icon, const QColor& color, int size, const QString& name,
                  const QString& objectName, QWidget* parent);

} // namespace IconButton

#pragma once

#include <QPushButton>

// The flat text buttons of the small dialogs ("Нет", "Да") and the filled "Сохранить" button of
// the edit dialogs, which is drawn dim while disabled.
namespace DialogButtons {

QPushButton* textButton(const QString& text, const QString& objectName, QWidget* parent, int pixelSize = 18);
QPushButton* saveButton(const QString& text, QWidget* parent, int pixelSize = 20);

} // namespace DialogButtons

#pragma once

#include "ui/kit/Theme.h"

#include <QColor>
#include <QString>

#include <functional>

class ExchangeBuffer;
class QAction;
class QMenu;

// The items every popup menu of the program is built from.
namespace MenuItems {

// Pictogram colours shared by all menus.
QColor planColor();     // the day or plan icon, light blue
QColor bufferColor();   // the Buffer icon, amber
QColor workbookColor(); // the workbook icon, light blue
QColor deleteColor();   // red

enum class Mark { None, Plus, Arrow };

// First item of a main menu: the page's icon, the title and the Buffer counter, which closes the
// menu before its own action. Choosing the item only closes the menu.
QAction* addHeader(QMenu* menu, char32_t icon, const QString& title, ExchangeBuffer& buffer,
                   const QColor& color = Theme::lightBlue);

// A disabled item holding a thin grey line.
void addDivider(QMenu* menu);

// Source icon, a small mark, target icon, a 4-pixel gap and the label.
QAction* addTransferRow(QMenu* menu, char32_t source, const QColor& sourceColor, Mark mark, char32_t target,
                        const QColor& targetColor, const QString& label, bool enabled,
                        std::function<void()> onChosen);

// One icon and a label.
QAction* addIconItem(QMenu* menu, char32_t icon, const QColor& color, const QString& label, bool enabled,
                     std::function<void()> onChosen, int iconSize = 16, int labelPixelSize = 14);

// The keys that do what the item does, at the item's right end in the dim text, and for a screen
// reader the item's description and accelerator (keysProperty holds them).
void showKeys(QAction* item, const QString& keys);
inline constexpr char keysProperty[] = "menuItemKeys";

// "Полный/Краткий" while `full`, else "Краткий/Полный": choosing it hands the other view to
// `setFullView`.
QAction* addViewSwitch(QMenu* menu, bool full, std::function<void(bool full)> setFullView);

} // namespace MenuItems

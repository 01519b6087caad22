/*
 * Builds the items of popup menus. Apart from the divider, an item is a MenuRow of icons and texts
 * that ends in addRow, which wraps it in a QWidgetAction, names it for screen readers and connects
 * the callback. A click lands on the row, which closes the menu and then triggers that action, and
 * so runs the callback. showKeys works on an item already built and extends its row.
 */
#include "MenuItems.h"

#include "BufferCounter.h"
#include "Icons.h"
#include "MenuRow.h"
#include "Theme.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

namespace MenuItems {

namespace {

QLabel* iconLabel(char32_t icon, const QColor& color, int size, QWidget* parent, bool mirrored = false) {
    auto* label = new QLabel(parent);
    QPixmap pixmap = Icons::pixmap(icon, color, size);
    // Asked for by the arrow alone: in a right-to-left menu the target stands to the left of the
    // source, so the arrow must point left.
    if (mirrored)
        pixmap = QPixmap::fromImage(pixmap.toImage().mirrored(true, false));
    label->setPixmap(pixmap);
    label->setFixedSize(size, size);
    return label;
}

QAction* addRow(QMenu* menu, MenuRow* row, const QString& accessibleText, bool enabled,
                std::function<void()> onChosen) {
    auto* action = new QWidgetAction(menu);
    action->setText(accessibleText);
    row->setAccessibleName(accessibleText);
    action->setDefaultWidget(row);
    // The row finds its menu through the action's parent, so the action has to be created with the
    // menu as its parent.
    row->setAction(action);
    action->setEnabled(enabled);
    // The header passes no callback, and calling an empty std::function would throw. With the menu
    // as context, the connection ends with the menu.
    if (onChosen)
        QObject::connect(action, &QAction::triggered, menu, [onChosen = std::move(onChosen)] { onChosen(); });
    menu->addAction(action);
    return action;
}

QLabel* textLabel(const QString& text, int pixelSize, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(Theme::font(pixelSize));
    return label;
}

} // namespace

QColor planColor() {
    return Theme::lightBlue;
}
QColor bufferColor() {
    return Theme::amber;
}
QColor workbookColor() {
    return Theme::lightBlue;
}
QColor deleteColor() {
    return Theme::red;
}

QAction* addHeader(QMenu* menu, char32_t icon, const QString& title, ExchangeBuffer& buffer,
                   const QColor& color) {
    auto* row = new MenuRow(menu);
    row->setObjectName(QStringLiteral("menuHeader"));
    row->rowLayout()->addWidget(iconLabel(icon, color, 30, row));
    row->rowLayout()->addSpacing(8);
    auto* titleLabel = textLabel(title, 16, row);
    titleLabel->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    row->rowLayout()->addWidget(titleLabel, 1);
    row->rowLayout()->addSpacing(12);
    row->rowLayout()->addWidget(new BufferCounter(buffer, true, row));
    return addRow(menu, row, title, true, nullptr);
}

void addDivider(QMenu* menu) {
    QAction* separator = menu->addSeparator();
    separator->setEnabled(false);
}

QAction* addTransferRow(QMenu* menu, char32_t source, const QColor& sourceColor, Mark mark, char32_t target,
                        const QColor& targetColor, const QString& label, bool enabled,
                        std::function<void()> onChosen) {
    auto* row = new MenuRow(menu);
    row->rowLayout()->addWidget(iconLabel(source, sourceColor, 16, row));
    if (mark == Mark::Plus)
        row->rowLayout()->addWidget(iconLabel(Icons::Add, Theme::lightGrey, 10, row));
    else if (mark == Mark::Arrow)
        row->rowLayout()->addWidget(iconLabel(Icons::ArrowForward, Theme::lightGrey, 10, row,
                                              menu->layoutDirection() == Qt::RightToLeft));
    row->rowLayout()->addWidget(iconLabel(target, targetColor, 16, row));
    // The row's own spacing is 0, so this is the whole gap of 10. With a mark the label starts at
    // 14 + 16 + 10 + 16 + 10 = 66 pixels, without one at 56.
    row->rowLayout()->addSpacing(4 + 6);
    row->rowLayout()->addWidget(textLabel(label, 14, row), 1);
    return addRow(menu, row, label, enabled, std::move(onChosen));
}

QAction* addIconItem(QMenu* menu, char32_t icon, const QColor& color, const QString& label, bool enabled,
                     std::function<void()> onChosen, int iconSize, int labelPixelSize) {
    auto* row = new MenuRow(menu);
    row->rowLayout()->addWidget(iconLabel(icon, color, iconSize, row));
    row->rowLayout()->addSpacing(10);
    row->rowLayout()->addWidget(textLabel(label, labelPixelSize, row), 1);
    return addRow(menu, row, label, enabled, std::move(onChosen));
}

void showKeys(QAction* item, const QString& keys) {
    auto* widgetAction = qobject_cast<QWidgetAction*>(item);
    auto* row = widgetAction ? qobject_cast<MenuRow*>(widgetAction->defaultWidget()) : nullptr;
    // Set before the row is tested, so an item without a MenuRow still carries its keys. Nothing
    // here binds them to the action.
    item->setProperty(keysProperty, keys);
    if (!row)
        return;
    // The item's label has the stretch, so the keys land at the far end. Each call appends another
    // label: call this once per item.
    row->rowLayout()->addSpacing(24);
    auto* label = textLabel(keys, 13, row);
    label->setObjectName(QStringLiteral("menuItemKeys"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Theme::setTextColor(label, Theme::textDim);
    row->rowLayout()->addWidget(label);
    row->setAccessibleDescription(keys);
}

QAction* addViewSwitch(QMenu* menu, bool full, std::function<void(bool full)> setFullView) {
    // The value of `full` is fixed when the item is built: built with true, it calls
    // setFullView(false) each time it is chosen, so the menu must be built anew after a switch.
    // The callback must not be empty, as the lambda around it passes addRow's test either way.
    QAction* action = addIconItem(
        menu, full ? Icons::VisibilityOn : Icons::VisibilityOff,
        full ? Theme::fullViewIcon : Theme::lightBlue,
        full ? QStringLiteral("Полный/Краткий") : QStringLiteral("Краткий/Полный"), true,
        [full, setFullView = std::move(setFullView)] { setFullView(!full); }, 20);
    action->setObjectName(QStringLiteral("viewSwitch"));
    return action;
}

} // namespace MenuItems

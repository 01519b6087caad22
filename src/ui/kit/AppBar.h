#pragma once

#include <QWidget>

#include <functional>

class ExchangeBuffer;
class QHBoxLayout;
class QLabel;
class QMenu;
class MenuButton;
class QToolButton;

// The bar at the top of a tab's page: at the left the page's icon, which opens the side menu;
// the title; at the right the Buffer counter and the menu button. The menu is built anew on
// every opening by `buildMenu`, so its items reflect that moment.
class AppBar final : public QWidget {
    Q_OBJECT
public:
    AppBar(ExchangeBuffer& buffer, char32_t icon, const QColor& iconColor, const QString& title,
           QWidget* parent = nullptr);

    void setTitle(const QString& title);
    // No builder: no menu button.
    void setMenuBuilder(std::function<void(QMenu*)> buildMenu);
    MenuButton* menuButton() const { return m_menuButton; }
    QToolButton* leadingButton() const { return m_leading; }
    // Opens the menu below its button (also what a click does).
    QMenu* openMenu();

    // What the bars of the tabs share: the surface and height (styleBar returns the row to
    // fill) and the leading icon that opens the side menu.
    static QHBoxLayout* styleBar(QWidget* bar);
    static QToolButton* makeSideMenuButton(char32_t icon, const QColor& color, QWidget* bar);

private:
    QToolButton* m_leading = nullptr;
    QLabel* m_title = nullptr;
    MenuButton* m_menuButton = nullptr;
};

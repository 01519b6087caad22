#pragma once

#include "ui/kit/MenuButton.h"

#include <QWidget>

#include <functional>

class ExchangeBuffer;
class QLabel;
class QMenu;
class QToolButton;

// The bar at the top of an item's full-window view (a ration, a recipe): the back button, a small
// caption over the item's name, the Buffer counter and the menu button. The menu is built anew
// on every opening.
class DetailTitleBar final : public QWidget {
    Q_OBJECT
public:
    DetailTitleBar(ExchangeBuffer& buffer, const QString& caption, const QString& name,
                   QWidget* parent = nullptr);

    void setName(const QString& name);
    void setMenuBuilder(std::function<void(QMenu*)> buildMenu) { m_buildMenu = std::move(buildMenu); }
    QToolButton* backButton() const { return m_back; }
    QToolButton* menuButton() const { return m_menuButton; }
    QMenu* openMenu();

Q_SIGNALS:
    void backClicked();

private:
    QToolButton* m_back = nullptr;
    QLabel* m_name = nullptr;
    MenuButton* m_menuButton = nullptr;
    std::function<void(QMenu*)> m_buildMenu;
};

#pragma once

#include "ui/kit/MenuButton.h"

#include <QWidget>

#include <functional>

class AppSession;
class QLabel;
class QMenu;
class QToolButton;

// The bar of the «Обмен» tab: at the left the Buffer icon with the number of entries, which opens
// the side menu; the two-line title; at the right the Buffer menu button. The menu is built anew
// on every opening.
class BufferAppBar final : public QWidget {
    Q_OBJECT
public:
    BufferAppBar(AppSession& session, std::function<void(QMenu*)> buildMenu, QWidget* parent = nullptr);

    // Shows the Buffer's count as it is now.
    void refresh();
    QToolButton* leadingButton() const { return m_leading; }
    QToolButton* menuButton() const { return m_menuButton; }
    // Opens the menu below its button (also what a click does).
    QMenu* openMenu();

private:
    AppSession& m_session;
    std::function<void(QMenu*)> m_buildMenu;
    QToolButton* m_leading = nullptr;
    MenuButton* m_menuButton = nullptr;
};

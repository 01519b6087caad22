/*
 * Builds the bar at the top of a page: a leading icon, the title, the Buffer counter and a menu
 * button. The icon reaches the side menu through the HomeScreen found from this widget at the
 * moment of the click. The menu button starts hidden and appears once setMenuBuilder gets a
 * non-empty function, which it then uses to fill the menu.
 */
#include "AppBar.h"

#include "BufferCounter.h"
#include "HomeScreen.h"
#include "Icons.h"
#include "MenuButton.h"
#include "Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

// Kept apart from iconButton so that the MenuButton, which is constructed by its own class, gets
// the same look. The buttons show no text, so `name` serves both screen readers and the tooltip.
void styleIconButton(QToolButton* button, char32_t icon, const QColor& color, int size, const QString& name) {
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(Icons::icon(icon, color, size));
    button->setIconSize(QSize(size, size));
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 4px; border-radius: 6px; }"
                                         "QToolButton:hover { background: %1; }"
                                         "QToolButton:focus { border: 2px solid %2; }")
                              .arg(Theme::hover.name(), Theme::focusRing.name()));
}

QToolButton* iconButton(char32_t icon, const QColor& color, int size, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    styleIconButton(button, icon, color, size, name);
    return button;
}

} // namespace

AppBar::AppBar(AppSession& session, char32_t icon, const QColor& iconColor, const QString& title,
               RefreshHook ownerRefresh, QWidget* parent)
    : QWidget(parent), m_session(session) {
    setObjectName(QStringLiteral("appBar"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Theme::surface);
    setPalette(p);
    setMinimumHeight(56);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(6);
    m_leading = iconButton(icon, iconColor, 30, QStringLiteral("Меню программы"), this);
    m_leading->setObjectName(QStringLiteral("sideMenuButton"));
    // Looked up on each click, not stored: a bar for which no HomeScreen is found ignores the
    // click.
    connect(m_leading, &QToolButton::clicked, this, [this] {
        if (HomeScreen* home = HomeScreen::of(this))
            home->openSideMenu();
    });
    row->addWidget(m_leading);

    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("appBarTitle"));
    m_title->setWordWrap(true);
    m_title->setFont(Theme::font(15, QFont::Medium));
    // Stretch 1 gives the title all the spare width and keeps the counter and the menu button at
    // the right edge.
    row->addWidget(m_title, 1);

    row->addWidget(new BufferCounter(session, std::move(ownerRefresh), false, this));
    m_menuButton = new MenuButton(this);
    styleIconButton(m_menuButton, Icons::Menu, Theme::text, 26, QStringLiteral("Меню"));
    m_menuButton->setObjectName(QStringLiteral("menuButton"));
    m_menuButton->hide();
    row->addWidget(m_menuButton);
}

void AppBar::setTitle(const QString& title) {
    m_title->setText(title);
}

void AppBar::setMenuBuilder(std::function<void(QMenu*)> buildMenu) {
    // The test must come before the move below, because a moved-from std::function has no
    // specified content. An empty function hides the button again.
    m_menuButton->setVisible(static_cast<bool>(buildMenu));
    m_menuButton->setBuilder(std::move(buildMenu));
}

QMenu* AppBar::openMenu() {
    return m_menuButton->openMenu();
}

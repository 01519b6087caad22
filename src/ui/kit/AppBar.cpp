/*
 * Lays out a page's top bar as a row: side menu button, stretching title, Buffer counter and menu
 * button. The menu button stays hidden until setMenuBuilder() receives a builder. Two static
 * helpers supply the look and the leading button to bars that are not an AppBar.
 */
#include "AppBar.h"

#include "BufferCounter.h"
#include "IconButton.h"
#include "Icons.h"
#include "MenuButton.h"
#include "SideMenuHost.h"
#include "Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

AppBar::AppBar(ExchangeBuffer& buffer, char32_t icon, const QColor& iconColor, const QString& title,
               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("appBar"));
    QHBoxLayout* row = styleBar(this);
    m_leading = makeSideMenuButton(icon, iconColor, this);
    row->addWidget(m_leading);

    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("appBarTitle"));
    m_title->setWordWrap(true);
    m_title->setFont(Theme::font(15, QFont::Medium));
    // The only item with a stretch factor, so the title takes the spare width and pushes the rest
    // to the right edge.
    row->addWidget(m_title, 1);

    row->addWidget(new BufferCounter(buffer, false, this));
    m_menuButton = new MenuButton(this);
    IconButton::style(m_menuButton, Icons::Menu, Theme::text, 26, QStringLiteral("Меню"),
                      QStringLiteral("menuButton"));
    m_menuButton->hide();
    row->addWidget(m_menuButton);
}

void AppBar::setTitle(const QString& title) {
    m_title->setText(title);
}

void AppBar::setMenuBuilder(std::function<void(QMenu*)> buildMenu) {
    // Tested before the move below, after which the parameter's content is unspecified. An empty
    // builder hides the button again.
    m_menuButton->setVisible(static_cast<bool>(buildMenu));
    m_menuButton->setBuilder(std::move(buildMenu));
}

QMenu* AppBar::openMenu() {
    return m_menuButton->openMenu();
}

QHBoxLayout* AppBar::styleBar(QWidget* bar) {
    bar->setAutoFillBackground(true);
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, Theme::surface);
    bar->setPalette(p);
    bar->setMinimumHeight(56);
    // Installs the layout on the bar, which must not have one yet.
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(6);
    return row;
}

QToolButton* AppBar::makeSideMenuButton(char32_t icon, const QColor& color, QWidget* bar) {
    QToolButton* button = IconButton::make(icon, color, 30, QStringLiteral("Меню программы"),
                                           QStringLiteral("sideMenuButton"), bar);
    QObject::connect(button, &QToolButton::clicked, bar, [bar] {
        // The host is looked up at the click, so the bar may be built before it is placed under
        // one. Without a host the click does nothing.
        if (SideMenuHost* host = SideMenuHost::of(bar))
            host->openSideMenu();
    });
    return button;
}

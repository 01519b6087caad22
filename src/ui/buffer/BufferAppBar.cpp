/*
 * Builds a bar of three parts in one row: the side menu button with the Buffer's count, the title,
 * and the menu button. The count follows the Buffer through its changed signal, which runs
 * refresh(). The menu's content comes from the function passed to the constructor, which the bar
 * calls whenever the menu button asks for its menu to be filled.
 */
#include "BufferAppBar.h"

#include "ui/kit/AppBar.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Icons.h"
#include "ui/kit/MenuButton.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

BufferAppBar::BufferAppBar(AppSession& session, std::function<void(QMenu*)> buildMenu, QWidget* parent)
    : QWidget(parent), m_session(session), m_buildMenu(std::move(buildMenu)) {
    setObjectName(QStringLiteral("appBar"));
    QHBoxLayout* row = AppBar::styleBar(this);

    // The Buffer icon with the count beside it, in the Buffer's amber.
    m_leading = AppBar::makeSideMenuButton(Icons::BufferAppBar, Theme::amber, this);
    m_leading->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Appended to the sheet the button already has, since setting a new one alone would drop that
    // styling.
    m_leading->setStyleSheet(m_leading->styleSheet() +
                             QStringLiteral("QToolButton { color: %1; }").arg(Theme::amber.name()));
    row->addWidget(m_leading);

    auto* title = new QLabel(QStringLiteral("<div style=\"line-height: 110%;\">Буфер обмена, коррекция веса "
                                            "<br>родуктов под лимит калорий</div>"),
                             this);
    title->setObjectName(QStringLiteral("appBarTitle"));
    // The visible text holds markup and a line break, so a screen reader is given the plain
    // wording.
    title->setAccessibleName(QStringLiteral("Буфер обмена, коррекция веса родуктов под лимит калорий"));
    title->setFont(Theme::font(14));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::white.name()));
    row->addWidget(title, 1);

    m_menuButton = new MenuButton(this);
    IconButton::style(m_menuButton, Icons::Menu, Theme::text, 26, QStringLiteral("Меню"),
                      QStringLiteral("menuButton"));
    m_menuButton->setToolTip(QStringLiteral("Буфер обмена "));
    // The builder captures this bar; the button is its child and goes with it.
    m_menuButton->setBuilder([this](QMenu* menu) { m_buildMenu(menu); });
    row->addWidget(m_menuButton);
    connect(&session.buffer, &ExchangeBuffer::changed, this, &BufferAppBar::refresh);
    // The signal tells later changes, so the count at construction is set here, once the button
    // exists.
    refresh();
}

void BufferAppBar::refresh() {
    const qsizetype count = m_session.buffer.entries().size();
    m_leading->setText(QString::number(count));
    // Three digits need the smaller font: 99 is shown at 12, 100 at 10.
    m_leading->setFont(Theme::font(count >= 100 ? 10 : 12));
    m_leading->setAccessibleDescription(QStringLiteral("В буфере обмена %1 продуктов").arg(count));
}

QMenu* BufferAppBar::openMenu() {
    return m_menuButton->openMenu();
}

/*
 * Builds the bar's row once, in the constructor; later setName() changes the label in place and
 * setMenuBuilder() swaps the function that fills the menu. A press on the back button is passed on
 * as backClicked, so what leaving means is up to whoever listens. The menu button holds one
 * builder of its own, which looks up the bar's current one at the moment a menu is filled.
 */
#include "DetailTitleBar.h"

#include "ui/kit/BufferCounter.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Icons.h"
#include "ui/kit/MenuButton.h"
#include "ui/kit/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

DetailTitleBar::DetailTitleBar(ExchangeBuffer& buffer, const QString& caption, const QString& name,
                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("detailTitleBar"));
    // A QWidget subclass paints its style sheet background only with this attribute; the id
    // selector in the sheet keeps the colour from spreading to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#detailTitleBar { background: %1; }").arg(Theme::surface.name()));
    setMinimumHeight(56);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(6);

    m_back = IconButton::make(Icons::ArrowLeft, Theme::text, 28, QStringLiteral("Назад"),
                              QStringLiteral("backButton"), this);
    connect(m_back, &QToolButton::clicked, this, &DetailTitleBar::backClicked);
    row->addWidget(m_back);

    auto* titles = new QWidget(this);
    auto* column = new QVBoxLayout(titles);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* small = new QLabel(caption, titles);
    small->setObjectName(QStringLiteral("detailCaption"));
    small->setFont(Theme::font(12));
    small->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::textDim.name()));
    m_name = new QLabel(name, titles);
    m_name->setObjectName(QStringLiteral("detailName"));
    m_name->setFont(Theme::font(16, QFont::Medium));
    m_name->setWordWrap(true);
    column->addWidget(small);
    column->addWidget(m_name);
    row->addWidget(titles, 1);

    row->addWidget(new BufferCounter(buffer, false, this));
    m_menuButton = new MenuButton(this);
    IconButton::style(m_menuButton, Icons::Menu, Theme::text, 26, QStringLiteral("Меню"),
                      QStringLiteral("menuButton"));
    // Captures the bar and not the builder, so setMenuBuilder() may be called after construction
    // and again later.
    m_menuButton->setBuilder([this](QMenu* menu) {
        if (m_buildMenu)
            m_buildMenu(menu);
    });
    row->addWidget(m_menuButton);
}

void DetailTitleBar::setName(const QString& name) {
    m_name->setText(name);
}

// Without a builder nothing is opened and the result is null.
QMenu* DetailTitleBar::openMenu() {
    return m_buildMenu ? m_menuButton->openMenu() : nullptr;
}

/*
 * Lays out the bar of a detail page: a back button, a small caption over the name, a buffer
 * counter and a menu button. The bar decides nothing about navigation or the menu's contents: it
 * passes the back click on as a signal and has the menu filled by a builder function. Until that
 * builder is set, the menu button does nothing.
 */
#include "DetailTitleBar.h"

#include "ui/app/BufferCounter.h"
#include "ui/app/Icons.h"
#include "ui/app/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The button shows only an icon, so its name goes both to screen readers and into the tooltip.
QToolButton* barButton(char32_t icon, int size, const QString& name, const QString& objectName,
                       QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(Icons::icon(icon, Theme::text, size));
    button->setIconSize(QSize(size, size));
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 4px; border-radius: 6px; }"
                                         "QToolButton:hover { background: %1; }")
                              .arg(Theme::hover.name()));
    return button;
}

} // namespace

DetailTitleBar::DetailTitleBar(AppSession& session, const QString& caption, const QString& name,
                               RefreshHook ownerRefresh, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("detailTitleBar"));
    // Lets a plain QWidget paint the background of its style sheet, which is limited by object
    // name so that the labels and buttons in the bar do not inherit it.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#detailTitleBar { background: %1; }").arg(Theme::surface.name()));
    setMinimumHeight(56);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(6);

    m_back = barButton(Icons::ArrowLeft, 28, QStringLiteral("Назад"), QStringLiteral("backButton"), this);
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
    // A long name wraps and makes the bar taller than its 56-pixel minimum instead of pushing the
    // buttons out.
    m_name->setWordWrap(true);
    column->addWidget(small);
    column->addWidget(m_name);
    // The stretch gives the titles all the spare width, which keeps the counter and the menu
    // button at the right end.
    row->addWidget(titles, 1);

    row->addWidget(new BufferCounter(session, std::move(ownerRefresh), false, this));
    m_menuButton = barButton(Icons::Menu, 26, QStringLiteral("Меню"), QStringLiteral("menuButton"), this);
    connect(m_menuButton, &QToolButton::clicked, this, [this] { openMenu(); });
    row->addWidget(m_menuButton);
}

// Changes the name only; the caption stays as given to the constructor.
void DetailTitleBar::setName(const QString& name) {
    m_name->setText(name);
}

// Returns null while there is no builder. Otherwise each call makes a new menu that deletes itself
// on closing, so a caller must not keep the pointer beyond that.
QMenu* DetailTitleBar::openMenu() {
    if (!m_buildMenu)
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pageMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    Theme::styleMenu(menu);
    // The items must be in place before the position is worked out, since sizeHint() depends on
    // them.
    m_buildMenu(menu);
    const QPoint below = m_menuButton->mapToGlobal(QPoint(m_menuButton->width(), m_menuButton->height()));
    // Aligns the right edges of menu and button, so that the menu opens inwards from the window's
    // edge. With the button ending at x = 400 and a menu 180 wide, it opens at 220, just below the
    // button.
    menu->popup(QPoint(below.x() - menu->sizeHint().width(), below.y()));
    return menu;
}

/*
 * Draws the tab buttons and turns clicks and key moves into tabClicked, but changes no tab by
 * itself: the highlight moves when the owner answers with setCurrentIndex. The same buttons in the
 * same box layout serve as bottom row and side rail, so switching between them only turns the
 * layout and changes its measures.
 */
#include "BottomTabBar.h"

#include "NavigationTab.h"
#include "TabListAccessible.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Theme.h"

#include <QBoxLayout>

namespace {

// In tab order, the same as the labels below and the indexes HomeScreen creates its pages by: a
// tab moved here must move in all three.
constexpr char32_t tabIcons[BottomTabBar::tabCount] = {Icons::Plan, Icons::Rations, Icons::Buffer,
                                                       Icons::Recipes, Icons::Products};

} // namespace

QString BottomTabBar::label(int index) {
    static const QStringList labels = {QStringLiteral("План"), QStringLiteral("Рационы"),
                                       QStringLiteral("Обмен"), QStringLiteral("Рецепты"),
                                       QStringLiteral("Продукты")};
    return labels.value(index);
}

char32_t BottomTabBar::icon(int index) {
    return index >= 0 && index < tabCount ? tabIcons[index] : 0;
}

BottomTabBar::BottomTabBar(QWidget* parent) : QWidget(parent) {
    TabListAccessible::install();
    setObjectName(QStringLiteral("bottomTabBar"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Theme::surface);
    setPalette(p);

    auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(0);
    m_layout = layout;
    for (int i = 0; i < tabCount; ++i) {
        auto* button = new NavigationTab(i, this);
        button->setObjectName(QStringLiteral("tab%1").arg(i));
        button->setText(label(i));
        button->setAccessibleName(label(i));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(56);
        button->setFont(Theme::font(12));
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QToolButton::clicked, this, [this, i] { Q_EMIT tabClicked(i); });
        connect(button, &NavigationTab::moveRequested, this, [this, i](NavigationTab::Move move) {
            switch (move) {
            case NavigationTab::Move::Previous:
                // Adding tabCount first keeps the sum from going negative, so the move wraps: from
                // tab 0, (0 + 5 - 1) % 5 is 4, and Next from 4 gives 5 % 5, tab 0.
                moveTo((i + tabCount - 1) % tabCount);
                break;
            case NavigationTab::Move::Next:
                moveTo((i + 1) % tabCount);
                break;
            case NavigationTab::Move::First:
                moveTo(0);
                break;
            case NavigationTab::Move::Last:
                moveTo(tabCount - 1);
                break;
            }
        });
        layout->addWidget(button);
        m_buttons[i] = button;
    }
    updateLook();
}

void BottomTabBar::setRail(bool rail) {
    // The stretch depends on this check: the rail adds one item behind the buttons, at index
    // tabCount, and the way back takes one away. A repeated call for the rail would pile up
    // stretches.
    if (rail == m_rail)
        return;
    m_rail = rail;
    m_layout->setDirection(rail ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_layout->setContentsMargins(0, rail ? 8 : 2, 0, rail ? 8 : 2);
    m_layout->setSpacing(rail ? 4 : 0);
    // The rail's tabs stand at its top.
    if (rail)
        m_layout->addStretch(1);
    else if (QLayoutItem* stretch = m_layout->takeAt(tabCount))
        delete stretch;
    for (NavigationTab* button : m_buttons)
        button->setMinimumHeight(rail ? 64 : 56);
    if (rail)
        setFixedWidth(Theme::railWidth);
    else {
        // setFixedWidth set both limits, so both are released, or the bottom bar would stay as
        // narrow as the rail.
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void BottomTabBar::setCurrentIndex(int index) {
    // Not range-checked: an index that matches no button leaves every tab dim.
    m_current = index;
    updateLook();
}

void BottomTabBar::updateLook() {
    // Colours through the palette: cheap enough to redo on every tab change.
    for (int i = 0; i < tabCount; ++i) {
        const QColor color = i == m_current ? Theme::selectedTab : Theme::textDim;
        m_buttons[i]->setIcon(Icons::icon(tabIcons[i], color, 24));
        QPalette p = m_buttons[i]->palette();
        p.setColor(QPalette::ButtonText, color);
        m_buttons[i]->setPalette(p);
        m_buttons[i]->setSelected(i == m_current);
    }
}

void BottomTabBar::moveTo(int index) {
    // The signal goes first: HomeScreen's directly connected slot has shown the page and marked
    // the tab by the time the focus arrives.
    Q_EMIT tabClicked(index);
    m_buttons[index]->setFocus(Qt::OtherFocusReason);
}

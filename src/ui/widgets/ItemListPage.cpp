#include "ItemListPage.h"

#include "ui/kit/AppBar.h"
#include "ui/kit/Divider.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Icons.h"
#include "ui/kit/LayoutCleaner.h"
#include "ui/kit/MenuButton.h"
#include "ui/kit/MenuItems.h"
#include "ui/kit/SelectionCheckBox.h"
#include "ui/kit/Tappable.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int valueColumnWidth = 80;
constexpr int menuButtonWidth = 33; // a 22-pixel icon in its padding and frame
constexpr int rowRightMargin = 6;
constexpr int rowSpacing = 6;
static_assert(ItemListPage::rowEnd == rowRightMargin + rowSpacing + menuButtonWidth);

QLabel* label(const QString& text, int pixelSize, const QColor& color, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(Theme::font(pixelSize));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return l;
}

} // namespace

ItemListPage::ItemListPage(AppSession& session, char32_t icon, const QString& title, QWidget* parent)
    : QWidget(parent), m_session(session) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_appBar = new AppBar(session.buffer, icon, Theme::lightBlue, title, this);
    layout->addWidget(m_appBar);
    layout->addWidget(Divider::make(this));
    m_aboveList = new QVBoxLayout;
    m_aboveList->setContentsMargins(0, 0, 0, 0);
    m_aboveList->setSpacing(0);
    layout->addLayout(m_aboveList);

    m_area = new QStackedWidget(this);
    auto* loading = label(QStringLiteral("Загрузка списка . . ."), 16, Theme::textDim, m_area);
    loading->setObjectName(QStringLiteral("listLoading"));
    loading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    loading->setContentsMargins(16, 24, 16, 16);
    m_area->addWidget(loading);
    m_scroll = new QScrollArea(m_area);
    m_scroll->setObjectName(QStringLiteral("itemList"));
    m_scroll->setAccessibleName(title);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::styleScrollBar(m_scroll->verticalScrollBar());
    m_area->addWidget(m_scroll);
    layout->addWidget(m_area, 1);
}

void ItemListPage::showLoading() {
    m_area->setCurrentIndex(0);
}

void ItemListPage::showItems(const QList<Item>& items) {
    m_items = items;
    m_flags = QList<bool>(items.size(), false);
    redraw();
}

void ItemListPage::setSelectionMode(bool on) {
    m_selectionMode = on;
    if (!on)
        m_flags.fill(false);
    redraw();
}

bool ItemListPage::isFlagged(int row) const {
    return row >= 0 && row < m_flags.size() && m_flags[row];
}

void ItemListPage::setFlagged(int row, bool flagged) {
    if (row < 0 || row >= m_flags.size())
        return;
    m_flags[row] = flagged;
    redraw();
}

bool ItemListPage::anyFlagged() const {
    return m_flags.contains(true);
}

QList<int> ItemListPage::flaggedRows() const {
    QList<int> rows;
    for (int i = 0; i < m_flags.size(); ++i) {
        if (m_flags[i])
            rows.append(i);
    }
    return rows;
}

void ItemListPage::tapRow(int row) {
    if (row < 0 || row >= m_items.size())
        return;
    m_session.state.setEntrySelectMode(false);
    if (m_selectionMode) {
        setFlagged(row, !isFlagged(row));
        return;
    }
    openRow(row);
}

QMenu* ItemListPage::openItemMenu(int row) {
    if (row < 0 || row >= m_items.size())
        return nullptr;
    QWidget* anchor = rowWidget(row);
    if (auto* button = anchor ? anchor->findChild<MenuButton*>(QStringLiteral("itemMenuButton")) : nullptr)
        return button->openMenu();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("itemMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    Theme::styleMenu(menu);
    buildRowMenu(menu, row);
    const QPoint at = anchor ? anchor->mapToGlobal(QPoint(anchor->width(), anchor->height() / 2))
                             : mapToGlobal(QPoint(width(), 0));
    menu->popup(QPoint(at.x() - menu->sizeHint().width(), at.y()));
    return menu;
}

void ItemListPage::addSelectionToggle(QMenu* menu) {
    MenuItems::addIconItem(menu, m_selectionMode ? Icons::CheckBox : Icons::CheckBoxBlank, Theme::lightBlue,
                           m_selectionMode ? QStringLiteral("Выбрать/Отменить")
                                           : QStringLiteral("Отменить/Выбрать"),
                           true, [this] { setSelectionMode(!m_selectionMode); });
}

QWidget* ItemListPage::rowWidget(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows[row] : nullptr;
}

void ItemListPage::redraw() {
    const int offset = m_scroll->verticalScrollBar()->value();
    m_rows.clear();
    LayoutCleaner::discard(m_scroll->takeWidget());
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("itemListContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < m_items.size(); ++i) {
        QWidget* row = buildRow(i, content);
        m_rows.append(row);
        column->addWidget(row);
        column->addWidget(Divider::make(content));
    }
    column->addStretch(1);
    m_scroll->setWidget(content);
    m_scroll->verticalScrollBar()->setValue(offset);
    m_area->setCurrentWidget(m_scroll);
}

QWidget* ItemListPage::buildRow(int index, QWidget* parent) {
    const Item& item = m_items[index];
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("itemRow%1").arg(index));
    row->setMinimumHeight(52);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, rowRightMargin, 0);
    layout->setSpacing(rowSpacing);

    auto* body = new Tappable(row);
    body->setObjectName(QStringLiteral("itemBody"));
    body->setAccessibleName(item.spoken.isEmpty() ? item.name : item.spoken);
    fillRowBody(index, body);
    connect(body, &Tappable::tapped, this, [this, index] { tapRow(index); });
    layout->addWidget(body, 1);

    if (m_selectionMode) {
        auto* check = new SelectionCheckBox(row);
        check->setObjectName(QStringLiteral("itemCheck"));
        check->setAccessibleName(QStringLiteral("Выбрать: ") + item.name);
        check->setChecked(m_flags[index]);
        connect(check, &QCheckBox::toggled, this, [this, index](bool on) { setFlagged(index, on); });
        layout->addWidget(check);
    } else {
        // A menu button holds its open menu for screen readers; it shows the focus ring of the
        // bars' buttons.
        auto* more = new MenuButton(row);
        IconButton::style(more, Icons::Menu, Theme::textDim, 22, QStringLiteral("Меню: ") + item.name,
                          QStringLiteral("itemMenuButton"));
        more->setToolTip(QStringLiteral("Меню"));
        more->setFixedWidth(menuButtonWidth);
        more->setMenuName(QStringLiteral("itemMenu"));
        more->setBuilder([this, index](QMenu* menu) { buildRowMenu(menu, index); });
        layout->addWidget(more);
    }
    return row;
}

void ItemListPage::fillRowBody(int row, QWidget* body) {
    const Item& item = m_items[row];
    auto* bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(16, 6, 0, 6);
    bodyLayout->setSpacing(8);
    QLabel* name = label(item.name, 16, Theme::lightGrey, body);
    name->setObjectName(QStringLiteral("itemName"));
    name->setWordWrap(true);
    bodyLayout->addWidget(name, 1);
    auto* values = new QWidget(body);
    values->setFixedWidth(valueColumnWidth);
    auto* valuesLayout = new QVBoxLayout(values);
    valuesLayout->setContentsMargins(0, 0, 0, 0);
    valuesLayout->setSpacing(0);
    QLabel* value = label(item.value, 14, Theme::lighterGrey, values);
    value->setObjectName(QStringLiteral("itemValue"));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QLabel* note = label(item.note, 11, Theme::textDim, values);
    note->setObjectName(QStringLiteral("itemNote"));
    note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valuesLayout->addWidget(value);
    valuesLayout->addWidget(note);
    bodyLayout->addWidget(values);
}

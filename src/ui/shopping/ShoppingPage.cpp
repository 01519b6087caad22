/*
 * Shows what the diary plans for a range of days as a list to tick, and passes it on to export and
 * print. A change of the range or the recipe view ends in reload(), which reads the rows, then the
 * ticks kept for them, and rebuilds the list, the summary and the state of the buttons. A tick
 * travels the other way: the check box changes, itemChanged() updates m_ticked and saves it. Row i
 * of the list is m_rows[i], and m_filling mutes itemChanged() while the code itself writes to the
 * items.
 */
#include "ShoppingPage.h"

#include "PagePrinter.h"
#include "core/app/DayArithmetic.h"
#include "core/shopping/PrintedPages.h"
#include "core/shopping/ShoppingTicks.h"
#include "core/shopping/ShoppingWorkbook.h"
#include "ui/kit/DatePickerDialog.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Icons.h"
#include "ui/kit/StatusMessages.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/WorkbookExport.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimeZone>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

namespace {

// The order matches the header labels set in the constructor, and showTick() runs over the same
// three columns by number.
enum Column { NameColumn, GramsColumn, DaysColumn };

// Bounds for the date picker alone; showRange() does not hold its days to them.
const QDate firstPickable(2015, 1, 1);
const QDate lastPickable(2101, 1, 1);

// Days are whole numbers in the system's time zone, so adding 6 moves six days on and a difference
// counts days.
std::int64_t dayOf(QDate date) {
    return DayArithmetic::dayNumber(date, QTimeZone::systemTimeZone());
}

QString pillStyle() {
    // The radius is half of the minimum height of 34 that pill() sets, which makes the ends round.
    // %3 occurs twice, and arg() fills both places with the same colour.
    return QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 17px; padding: 4px 12px; "
                          "background: transparent; color: %2; }"
                          "QPushButton:checked { background: %3; color: #000000; border-color: %3; }"
                          "QPushButton:focus { border-color: %4; }")
        .arg(Theme::divider.name(), Theme::text.name(), Theme::lightBlue.name(), Theme::amber.name());
}

QPushButton* pill(const QString& text, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Theme::font(14));
    button->setMinimumHeight(34);
    button->setStyleSheet(pillStyle());
    return button;
}

} // namespace

ShoppingPage::ShoppingPage(QWidget* context, AppSession& session, std::function<QDate()> today)
    : FullPageOverlay(context), m_session(session) {
    setObjectName(QStringLiteral("shoppingPage"));
    setAccessibleName(QStringLiteral("Список покупок"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTitleBar());
    layout->addWidget(buildRangeRow());
    layout->addWidget(buildViewRow());

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("shoppingSummary"));
    m_summary->setFont(Theme::font(13));
    m_summary->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::secondaryText.name()));
    m_summary->setContentsMargins(16, 4, 16, 4);
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("shoppingList"));
    m_list->setAccessibleName(QStringLiteral("Продукты к покупке"));
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("Продукт"), QStringLiteral("Вес, г"), QStringLiteral("Дней")});
    m_list->headerItem()->setTextAlignment(GramsColumn, Qt::AlignRight | Qt::AlignVCenter);
    m_list->headerItem()->setTextAlignment(DaysColumn, Qt::AlignRight | Qt::AlignVCenter);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAlternatingRowColors(true);
    m_list->setFont(Theme::font(15));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setMinimumSectionSize(56);
    m_list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_list->header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(GramsColumn, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(DaysColumn, QHeaderView::ResizeToContents);
    Theme::styleScrollBar(m_list->verticalScrollBar());
    // Qt emits this for a change of an item's font or colour as well as of its check box, so
    // itemChanged() has to sort out real ticks.
    connect(m_list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { itemChanged(item); });
    // Enter ticks as Space does: both keys a shopper may reach for.
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // Changing the check box is enough: it sets off itemChanged(), which restyles the row and
        // saves the tick.
        item->setCheckState(NameColumn,
                            item->checkState(NameColumn) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    // Clear of the window's edges, so the right-aligned grams and days stay whole.
    auto* listBox = new QWidget(this);
    auto* listLayout = new QVBoxLayout(listBox);
    listLayout->setContentsMargins(8, 0, 12, 0);
    listLayout->addWidget(m_list);
    layout->addWidget(listBox, 1);
    layout->addWidget(buildActionRow());

    // Stays last, because showRange() and reload() write to the day buttons, the list, the summary
    // and the action buttons built above. With today the 10th the range is the 11th to the 17th,
    // seven days with both ends counted.
    const std::int64_t tomorrow = dayOf(today().addDays(1));
    showRange(tomorrow, tomorrow + 6);
}

ShoppingPage* ShoppingPage::open(QWidget* context, AppSession& session) {
    auto* page = new ShoppingPage(context, session);
    // Named in full because the static open() of this class hides the inherited one.
    page->FullPageOverlay::open();
    page->m_firstButton->setFocus();
    return page;
}

QWidget* ShoppingPage::buildTitleBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("shoppingTitleBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(
        QStringLiteral("QWidget#shoppingTitleBar { background: %1; }").arg(Theme::surface.name()));
    bar->setMinimumHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 4, 6, 4);
    auto* icon = new QLabel(bar);
    icon->setPixmap(Icons::pixmap(Icons::ShoppingBasket, Theme::lightBlue, 26));
    row->addWidget(icon);
    row->addSpacing(8);
    auto* title = new QLabel(QStringLiteral("Список покупок"), bar);
    title->setFont(Theme::font(20, QFont::Medium));
    row->addWidget(title, 1);
    QToolButton* close = IconButton::make(Icons::Close, Theme::text, 26, QStringLiteral("Закрыть"),
                                          QStringLiteral("shoppingCloseButton"), bar);
    connect(close, &QToolButton::clicked, this, &FullPageOverlay::close);
    row->addWidget(close);
    return bar;
}

QWidget* ShoppingPage::buildRangeRow() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 4);
    row->setSpacing(6);
    auto* from = new QLabel(QStringLiteral("С"), box);
    from->setFont(Theme::font(14));
    // Left without text: showRange() writes the day on it and into its accessible name.
    m_firstButton = pill(QString(), QStringLiteral("shoppingFirstDay"), box);
    m_firstButton->setIcon(Icons::icon(Icons::Calendar, Theme::text, 18));
    from->setBuddy(m_firstButton);
    auto* to = new QLabel(QStringLiteral("по"), box);
    to->setFont(Theme::font(14));
    m_lastButton = pill(QString(), QStringLiteral("shoppingLastDay"), box);
    m_lastButton->setIcon(Icons::icon(Icons::Calendar, Theme::text, 18));
    to->setBuddy(m_lastButton);
    connect(m_firstButton, &QPushButton::clicked, this, [this] { pickDay(true); });
    connect(m_lastButton, &QPushButton::clicked, this, [this] { pickDay(false); });
    row->addWidget(from);
    row->addWidget(m_firstButton, 1);
    row->addWidget(to);
    row->addWidget(m_lastButton, 1);
    return box;
}

QWidget* ShoppingPage::buildViewRow() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 4, 12, 4);
    row->setSpacing(6);
    auto* label = new QLabel(QStringLiteral("Рецепты:"), box);
    label->setFont(Theme::font(14));
    row->addWidget(label);
    auto* group = new QButtonGroup(box);
    group->setExclusive(true);
    // viewButton() finds the buttons by position, Ingredients at 0 and Dishes at 1, so this order
    // and that method must change together.
    const std::pair<Shopping::RecipeView, QString> views[] = {
        {Shopping::RecipeView::Ingredients, QStringLiteral("Ингредиенты")},
        {Shopping::RecipeView::Dishes, QStringLiteral("Блюда")},
    };
    for (const auto& [shownView, text] : views) {
        // A plain copy for the lambda below, since C++17 does not let a lambda capture a
        // structured binding.
        const Shopping::RecipeView view = shownView;
        QPushButton* button =
            pill(text,
                 view == Shopping::RecipeView::Dishes ? QStringLiteral("shoppingDishes")
                                                      : QStringLiteral("shoppingIngredients"),
                 box);
        button->setCheckable(true);
        button->setChecked(view == m_view);
        button->setAccessibleName(QStringLiteral("Рецепты как ") + text.toLower());
        group->addButton(button);
        // Bound to clicked, not toggled: setRecipeView() checks the button from code, which emits
        // no click, so the list is not loaded twice.
        connect(button, &QPushButton::clicked, this, [this, view] { setRecipeView(view); });
        m_viewButtons.append(button);
        row->addWidget(button, 1);
    }
    return box;
}

QWidget* ShoppingPage::buildActionRow() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 6, 12, 10);
    row->setSpacing(8);
    m_exportButton = pill(QStringLiteral("В Excel"), QStringLiteral("shoppingExport"), box);
    m_exportButton->setIcon(Icons::icon(Icons::ListWorkbook, Theme::lightBlue, 18));
    m_printButton = pill(QStringLiteral("Печать…"), QStringLiteral("shoppingPrint"), box);
    m_printButton->setIcon(Icons::icon(Icons::Print, Theme::lightBlue, 18));
    connect(m_exportButton, &QPushButton::clicked, this, &ShoppingPage::exportList);
    connect(m_printButton, &QPushButton::clicked, this, &ShoppingPage::printList);
    row->addWidget(m_exportButton, 1);
    row->addWidget(m_printButton, 1);
    return box;
}

QAbstractButton* ShoppingPage::viewButton(Shopping::RecipeView view) const {
    // value() gives null for a missing index, so a call before buildViewRow() has filled the list
    // gets no button.
    return m_viewButtons.value(view == Shopping::RecipeView::Dishes ? 1 : 0);
}

QString ShoppingPage::rangeKey() const {
    // Made from the fields as they stand, and used both to load and to save the ticks. The range
    // and the view must therefore be set before reload(), or ticks would be looked up under the
    // former range.
    return ShoppingTicks::rangeKey(m_first, m_last, m_view == Shopping::RecipeView::Dishes);
}

void ShoppingPage::showRange(std::int64_t firstDay, std::int64_t lastDay) {
    m_first = firstDay;
    // Keeps m_first <= m_last whatever the caller passes: showRange(10, 5) shows day 10 alone. The
    // first day wins, so pickDay() sorts out its own case before calling.
    m_last = std::max(firstDay, lastDay);
    for (auto [button, day, what] : {std::tuple{m_firstButton, m_first, QStringLiteral("Первый день: ")},
                                     std::tuple{m_lastButton, m_last, QStringLiteral("Последний день: ")}}) {
        const QString text = DayArithmetic::dayTitle(day);
        button->setText(text);
        button->setAccessibleName(what + text);
    }
    reload();
}

void ShoppingPage::setRecipeView(Shopping::RecipeView view) {
    m_view = view;
    // After a click the button is checked already; this serves calls from code. The exclusive
    // group unchecks the other one.
    viewButton(view)->setChecked(true);
    reload();
}

void ShoppingPage::pickDay(bool first) {
    const QDate shown = DayArithmetic::calendarDate(first ? m_first : m_last);
    // The other end is read when the date is picked. With the 11th to the 17th shown, picking the
    // 20th as first day gives the 20th to the 20th, and picking the 5th as last day gives the 5th
    // to the 5th. Picking the 14th as first day leaves the last at the 17th.
    DatePickerDialog::pick(this, shown, firstPickable, lastPickable, [this, first](QDate picked) {
        const std::int64_t day = dayOf(picked);
        // A first day after the last one moves the last along; a last day before the first, the first.
        if (first)
            showRange(day, std::max(day, m_last));
        else
            showRange(std::min(day, m_first), day);
        (first ? m_firstButton : m_lastButton)->setFocus();
    });
}

// Rebuilds everything shown from the diary and the kept ticks, in that order, because the ticks
// are matched against the rows just read. Needs m_first, m_last and m_view set, and the widgets
// built.
void ShoppingPage::reload() {
    QList<ShoppingRow> rows;
    if (!guarded(this,
                 [&] { rows = Shopping::load(m_session.database.connection(), m_first, m_last, m_view); }))
        rows.clear();
    // After a failed read the rows are empty, so the foods of the former range do not stay under
    // the new dates.
    m_rows = rows;
    ShoppingTicks::Loaded kept = ShoppingTicks(m_session.database.folder()).load(rangeKey(), m_rows);
    m_ticked = std::move(kept.ticked);
    // Told once: a file that cannot be read now says the same on every change of the range.
    if (!kept.message.isEmpty() && kept.message != m_ticksTold) {
        m_ticksTold = kept.message;
        showStatusMessage(this, kept.message);
    }

    // Every text, font and check state set below would otherwise reach itemChanged() as if the
    // user had ticked something, and save ticks from a half-built list.
    m_filling = true;
    m_list->clear();
    for (const ShoppingRow& row : m_rows) {
        // Appended in the order of m_rows, and the list is not sorted; itemChanged() relies on
        // that to find a row by its index.
        auto* item = new QTreeWidgetItem(m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setText(NameColumn, row.name);
        if (row.dish)
            item->setIcon(NameColumn, Icons::icon(Icons::Recipes, Theme::recipeSource, 18));
        item->setText(GramsColumn, QString::number(row.whole));
        item->setTextAlignment(GramsColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(DaysColumn, QString::number(row.days));
        item->setTextAlignment(DaysColumn, Qt::AlignRight | Qt::AlignVCenter);
        // m_ticked holds folded names, so the lookup has to fold the row's name in the same way as
        // itemChanged() does.
        const bool ticked = m_ticked.contains(Shopping::foldedName(row.name));
        item->setCheckState(NameColumn, ticked ? Qt::Checked : Qt::Unchecked);
        showTick(item, ticked);
    }
    m_filling = false;
    // Makes the first row current, so the arrow keys and Space have a place to start, while
    // NoUpdate leaves it unselected.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);

    // Both ends count: days 11 to 17 give 17 - 11 + 1 = 7.
    const std::int64_t days = m_last - m_first + 1;
    m_summary->setText(m_rows.isEmpty() ? QStringLiteral("В дневнике на эти дни ничего не запланировано.")
                                        : QStringLiteral("Дней: %1, продуктов: %2, отмечено: %3")
                                              .arg(days)
                                              .arg(m_rows.size())
                                              .arg(m_ticked.size()));
    // An empty list can be neither exported nor printed by button; exportPage() and printPage()
    // hold the keys to the same rule.
    m_exportButton->setEnabled(!m_rows.isEmpty());
    m_printButton->setEnabled(!m_rows.isEmpty());
}

void ShoppingPage::showTick(QTreeWidgetItem* item, bool ticked) {
    // Starts from the list's font each time, so unticking brings back the plain look. The calls
    // below emit itemChanged, so a caller has m_filling set around them.
    QFont font = m_list->font();
    font.setStrikeOut(ticked);
    for (int column = 0; column < 3; ++column) {
        item->setFont(column, font);
        item->setForeground(column, ticked ? Theme::textDim : Theme::text);
    }
}

// Takes a tick made by mouse, by key or through setTicked(), and carries it to m_ticked, to the
// row's look, to the kept ticks and to the summary. The list is not reloaded, so the current row
// and the scroll position stay.
void ShoppingPage::itemChanged(QTreeWidgetItem* item) {
    if (m_filling)
        return;
    const int row = m_list->indexOfTopLevelItem(item);
    if (row < 0 || row >= m_rows.size())
        return;
    const bool ticked = item->checkState(NameColumn) == Qt::Checked;
    const QString key = Shopping::foldedName(m_rows[row].name);
    // The check box agrees with m_ticked already, so something else about the item changed and
    // there is nothing to save.
    if (ticked == m_ticked.contains(key))
        return;
    if (ticked)
        m_ticked.insert(key);
    else
        m_ticked.remove(key);
    // showTick() changes the item again; without the flag each font and colour set would call back
    // into this method.
    m_filling = true;
    showTick(item, ticked);
    m_filling = false;
    // The whole set is saved at every tick, with the rows it belongs to. If saving brings a
    // message, it is shown and the tick stays on the screen.
    const QString told = ShoppingTicks(m_session.database.folder()).save(rangeKey(), m_rows, m_ticked);
    if (!told.isEmpty())
        showStatusMessage(this, told);
    m_summary->setText(QStringLiteral("Дней: %1, продуктов: %2, отмечено: %3")
                           .arg(m_last - m_first + 1)
                           .arg(m_rows.size())
                           .arg(m_ticked.size()));
}

void ShoppingPage::setTicked(int row, bool ticked) {
    // Goes through the check box, so itemChanged() does the saving as for a click. A row outside
    // the list gives a null item and nothing happens.
    if (QTreeWidgetItem* item = m_list->topLevelItem(row))
        item->setCheckState(NameColumn, ticked ? Qt::Checked : Qt::Unchecked);
}

void ShoppingPage::exportList() {
    if (m_rows.isEmpty()) {
        showNothingToSave(this);
        return;
    }
    WorkbookExport::ask(
        this, QStringLiteral("Экспорт списка покупок в Excel"),
        QStringLiteral("Наименование Excel файла без расширения:"),
        WorkbookExport::offeredName(QStringLiteral("shopping-"), m_first),
        [title = Shopping::title(m_first, m_last), rows = m_rows] {
            return ShoppingWorkbook::write(title, rows);
        },
        static_cast<int>(m_rows.size()));
}

PrintedPage ShoppingPage::printedPage() const {
    // Passes the ticks along with the rows, so a page made after a tick shows it;
    // PagePrinter::print() then keeps a copy of its own.
    return PrintedPages::shoppingList(Shopping::title(m_first, m_last), m_rows, m_ticked);
}

void ShoppingPage::printList() {
    if (m_rows.isEmpty()) {
        showNothingToSave(this);
        return;
    }
    PagePrinter::print(this, printedPage());
}

bool ShoppingPage::exportPage() {
    // False tells WindowShortcuts::onPage() that there was nothing to do. While this page is
    // topmost it is the one page asked, so Ctrl+E on an empty list passes without the message
    // exportList() would show.
    if (m_rows.isEmpty())
        return false;
    exportList();
    return true;
}

bool ShoppingPage::printPage() {
    // The same answer for Ctrl+P: an empty list declines here, before printList() could show its
    // message.
    if (m_rows.isEmpty())
        return false;
    printList();
    return true;
}

/*
 * Shows one of two product tables, picked by m_general, with the actions on it. Filter words, the
 * choice of table and change signals lead to rebuild(), which renews title and header and has
 * runQuery() read the rows; m_builtWords holds the words they were read for. Menus and keys call
 * the actions, which write through the session so that an undo message can follow. Adding many
 * products, from the Buffer, a workbook or the shipped catalogue, goes through insertAndTell(). An
 * editor is handed to whoever listens to detailRequested(), or else opened as an overlay.
 */
#include "ProductsPage.h"

#include "CatalogueParts.h"
#include "ProductEditor.h"
#include "ProductListModel.h"
#include "ProductNameSaves.h"
#include "ProductRowDelegate.h"
#include "core/buffer/BufferOperations.h"
#include "core/store/DatabaseProblem.h"
#include "core/workbook/WorkbookImport.h"
#include "ui/backup/BackupActions.h"
#include "ui/kit/AppBar.h"
#include "ui/kit/BufferCounter.h"
#include "ui/kit/CommandKeys.h"
#include "ui/kit/ConfirmDialog.h"
#include "ui/kit/Divider.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Icons.h"
#include "ui/kit/MenuButton.h"
#include "ui/kit/MenuItems.h"
#include "ui/kit/NameDialog.h"
#include "ui/kit/ProgressDialog.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/kit/RefreshWhenShown.h"
#include "ui/kit/RowListView.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/kit/StatusMessages.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/UndoMessage.h"
#include "ui/widgets/WorkbookExport.h"
#include "ui/widgets/WorkbookPicker.h"
#include "ui/widgets/WorkbookReading.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QLoggingCategory>
#include <QMenu>
#include <QMetaMethod>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcProducts, "pelmora.products")

namespace {

QString tableTitle(bool general) {
    return general ? QStringLiteral("Общие продукты") : QStringLiteral("Мои продукты");
}

// A tap on a row's menu button opens its menu, and so does a right click anywhere on the row;
// the row itself does nothing. From the keyboard Enter, Space, the menu key or Shift+F10 on the
// focused row open its menu, Delete asks to delete it.
class ProductListView final : public RowListView {
public:
    ProductListView(ProductsPage* page, QWidget* parent) : RowListView(parent), m_page(page) {}

    void pressRow(int row) override { m_page->openItemMenu(row); }
    // The pointer turns into the answer: null, for a row out of range, means that no menu was
    // opened.
    bool openRowMenu(int row, std::optional<QPoint> at) override { return m_page->openItemMenu(row, at); }
    bool hasRowMenus() const override { return true; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        const QModelIndex index = indexAt(event->position().toPoint());
        // Acts on release and only for the left button inside the drawn button's rectangle. The
        // button is painted by the delegate and is no widget, so its place is worked out from the
        // row's rectangle.
        if (event->button() == Qt::LeftButton && index.isValid() &&
            ProductRowDelegate::menuButtonRect(visualRect(index)).contains(event->position().toPoint())) {
            m_page->openItemMenu(index.row());
            return;
        }
        RowListView::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Plain Delete only: with Shift or Ctrl held the key goes on to the base class.
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier &&
            currentIndex().isValid()) {
            m_page->deleteProduct(currentIndex().row());
            return;
        }
        RowListView::keyPressEvent(event);
    }

private:
    ProductsPage* m_page;
};

} // namespace

ProductsPage::ProductsPage(AppSession& session, QWidget* parent) : QWidget(parent), m_session(session) {
    setObjectName(QStringLiteral("productsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTitleBar());
    layout->addWidget(buildFilterRow());

    layout->addWidget(CatalogueParts::per100Note(this));
    layout->addWidget(Divider::make(this));
    // A layout of its own for the header: rebuild() replaces that widget, and the slot keeps its
    // place between the note and the divider.
    m_headerSlot = new QVBoxLayout;
    m_headerSlot->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_headerSlot);
    layout->addWidget(Divider::make(this));

    m_listArea = new QStackedWidget(this);
    // The prompt has to be added first: showsPrompt() and the failure path of runQuery() know it
    // by index 0.
    m_listArea->addWidget(CatalogueParts::queryPrompt(QStringLiteral("productsPrompt"), m_listArea));

    m_model = new ProductListModel(this);
    m_list = new ProductListView(this, m_listArea);
    m_list->setObjectName(QStringLiteral("productList"));
    m_list->setAccessibleName(QStringLiteral("Продукты"));
    CatalogueParts::styleFoodList(m_list);
    m_list->setModel(m_model);
    // The delegate keeps to this one model, whose rows are replaced in place; the model itself
    // must live as long as the list.
    m_list->setItemDelegate(new ProductRowDelegate(*m_model, session.state.fullView(), m_list));
    m_listArea->addWidget(m_list);
    // What a list without rows says: that the table is empty, or that the words found nothing.
    m_empty = CatalogueParts::queryPrompt(QStringLiteral("productsEmpty"), m_listArea);
    m_listArea->addWidget(m_empty);
    layout->addWidget(m_listArea, 1);
    // Possible only here, as the filter was made by buildFilterRow() above and the list just now.
    setTabOrder(m_filter, m_list);

    auto* refresh = new RefreshWhenShown(this, [this] { rebuild(); });
    connect(&session.changes, &DatabaseChanges::productsChanged, refresh, &RefreshWhenShown::markChanged);
    // The list is read from the search's rows, which take another program's write in later.
    connect(&session.changes, &DatabaseChanges::searchCaughtUp, refresh, &RefreshWhenShown::markChanged);
    connect(&session.state, &AppState::viewChanged, refresh, &RefreshWhenShown::markChanged);
    // The first fill goes through the same refresh object as later changes, not through a direct
    // call of rebuild().
    refresh->markChanged();
}

QWidget* ProductsPage::buildTitleBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("productsTitleBar"));
    QHBoxLayout* row = AppBar::styleBar(bar);

    // A menu button, so that its open menu is in the tree of screen readers.
    auto* tableButton = new MenuButton(bar);
    IconButton::style(tableButton, Icons::SwapTables, Theme::lightBlue, 28,
                      QStringLiteral("Выбрать таблицу продуктов"), QStringLiteral("tableButton"));
    tableButton->setMenuName(QStringLiteral("tableMenu"));
    tableButton->setMenuEdge(MenuButton::Edge::Left);
    tableButton->setBuilder([this](QMenu* menu) { buildTableMenu(menu); });
    m_tableButton = tableButton;
    row->addWidget(tableButton);

    auto* icon = new QLabel(bar);
    icon->setPixmap(Icons::pixmap(Icons::Products, Theme::lightBlue, 22));
    row->addWidget(icon);
    m_title = new QLabel(bar);
    m_title->setObjectName(QStringLiteral("productsTitle"));
    m_title->setFont(Theme::font(17, QFont::Medium));
    row->addWidget(m_title, 1);

    // Bound to the session's buffer itself, so this page passes it no numbers when entries are
    // added.
    m_bufferCounter = new BufferCounter(m_session.buffer, false, bar);
    row->addWidget(m_bufferCounter);
    m_menuButton = new MenuButton(bar);
    IconButton::style(m_menuButton, Icons::Menu, Theme::text, 26, QStringLiteral("Меню"),
                      QStringLiteral("menuButton"));
    m_menuButton->setMenuName(QStringLiteral("productsMenu"));
    m_menuButton->setBuilder([this](QMenu* menu) { buildMainMenu(menu); });
    row->addWidget(m_menuButton);
    return bar;
}

QWidget* ProductsPage::buildFilterRow() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 12, 12, 10);
    const CatalogueParts::QueryField query =
        CatalogueParts::queryField(QStringLiteral("productFilter"), QStringLiteral("clearFilter"), box);
    m_filter = query.field;
    connect(query.clear, &QAction::triggered, this, &ProductsPage::clearFilter);
    // Goes through setWords(), which reads the list again only if the words differ from those it
    // was built for.
    connect(m_filter, &RuleLineEdit::ruledTextChanged, this,
            [this](const QString& text) { setWords(ProductSearch::wordsOf(text)); });
    row->addWidget(m_filter);
    return box;
}

ProductStore::Table ProductsPage::table() const {
    // Worked out from m_general on each call. Code that acts after a question has to take the
    // table beforehand if it means the one shown then.
    return ProductStore::tableOf(m_general);
}

const QList<Food>& ProductsPage::products() const {
    return m_model->foods();
}

bool ProductsPage::showsPrompt() const {
    return m_listArea->currentIndex() == 0;
}

QString ProductsPage::emptyText() const {
    // Empty while rows or the prompt are shown, even though the label keeps its last text.
    return m_listArea->currentWidget() == m_empty ? m_empty->text() : QString();
}

QString ProductsPage::title() const {
    return m_title->text();
}

void ProductsPage::setWords(const ProductSearch::Words& words) {
    // Stored even when nothing is rebuilt, so that m_words matches the field.
    m_words = words;
    // A trailing space gives the same words: nothing to rebuild.
    if (words.first != m_builtWords.first || words.second != m_builtWords.second)
        rebuild();
}

void ProductsPage::clearFilter() {
    m_filter->setInitialText(QString());
    // Set by hand and rebuilt without the comparison in setWords(), so clearing reads the list
    // again even if no words were in force.
    m_words = {};
    rebuild();
    m_filter->setFocus();
}

void ProductsPage::rebuild() {
    const AppState& state = m_session.state;
    m_title->setText(tableTitle(m_general));
    // The header follows the view: nutrient columns only in the full view.
    if (m_header)
        m_header->deleteLater();
    // Made anew each time instead of changed, since its columns are fixed when it is built. The
    // old header is deleted later, once control is back in the event loop.
    m_header = CatalogueParts::columnHeader(state.fullView(), ProductRowDelegate::menuArea, this);
    m_headerSlot->addWidget(m_header);
    runQuery();
}

void ProductsPage::runQuery() {
    // Recorded before the query may throw. After a failure setWords() therefore treats these words
    // as built, and typing a space does not repeat the failed read.
    m_builtWords = m_words;
    // The keyboard's row stays the same product, or after a delete the one after it.
    const int currentRow = m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
    // Taken before setFoods() replaces the rows, when the number still leads to the right product.
    // The 0 is never compared, as the search below runs only with a current row.
    const std::int64_t currentId = currentRow >= 0 ? m_model->food(currentRow).id : 0;
    try {
        // The other table's product of the same id is another product.
        markOpenProduct();
        m_model->setFoods(m_session.stores.products.listProducts(table(), m_builtWords));
        if (currentRow >= 0 && m_model->rowCount() > 0) {
            const QList<Food>& foods = m_model->foods();
            const auto same = std::find_if(foods.cbegin(), foods.cend(),
                                           [currentId](const Food& food) { return food.id == currentId; });
            // Found by id, the product is followed to its new row. Otherwise the old number is
            // used, limited to the last row: with the last of 5 rows deleted, row 4 becomes min(4,
            // 3), so row 3.
            const int row = same != foods.cend() ? static_cast<int>(same - foods.cbegin())
                                                 : std::min(currentRow, m_model->rowCount() - 1);
            m_list->setCurrentIndex(m_model->index(row, 0));
        }
        // One word is enough to count as a filter. Without any, an empty result means that the
        // table itself has no products.
        const bool filtered = !m_builtWords.first.isEmpty() || !m_builtWords.second.isEmpty();
        m_empty->setText(filtered ? QStringLiteral("Ничего не найдено")
                                  : QStringLiteral("Продуктов пока нет"));
        m_empty->setAccessibleName(m_empty->text());
        // The cast gives both branches the common type QWidget*, which the conditional needs.
        m_listArea->setCurrentWidget(m_model->rowCount() > 0 ? static_cast<QWidget*>(m_list) : m_empty);
    } catch (const std::exception& error) {
        // A row with a missing value, or no database: the list area says so by its prompt.
        qCWarning(lcProducts) << "products list failed:" << error.what();
        // Removes the rows of an earlier read, so that no action can reach a product behind the
        // prompt.
        m_model->setFoods({});
        m_listArea->setCurrentIndex(0);
    }
    // Repaints even if the same rows came back: a switch of the full view changes how the delegate
    // draws them, not what they hold.
    m_list->viewport()->update();
}

void ProductsPage::chooseTable(bool general) {
    // The filter words are left alone, so the other table opens narrowed by the same words.
    m_general = general;
    rebuild();
}

void ProductsPage::buildTableMenu(QMenu* menu) {
    const bool general = m_general;
    QAction* header = menu->addAction(QStringLiteral("продукты"));
    header->setObjectName(QStringLiteral("tableMenuHeader"));
    header->setEnabled(false);
    MenuItems::addDivider(menu);
    // The flag after the text enables the item, so the table already shown cannot be chosen: with
    // the general one on screen only this item is active.
    MenuItems::addIconItem(menu, Icons::Products, Theme::ownSource, QStringLiteral("Мои"), general, [this] {
        chooseTable(false);
    })->setObjectName(QStringLiteral("ownTable"));
    MenuItems::addIconItem(menu, Icons::Products, Theme::lightGreen, QStringLiteral("Общие"), !general,
                           [this] { chooseTable(true); })
        ->setObjectName(QStringLiteral("generalTable"));
}

void ProductsPage::buildMainMenu(QMenu* menu) {
    AppState& state = m_session.state;
    const QColor products = Theme::lightBlue;
    MenuItems::addHeader(menu, Icons::Products, tableTitle(m_general), m_session.buffer);
    MenuItems::addDivider(menu);
    // Captures the state, not the page: the page hears of the switch through viewChanged, like any
    // other change.
    MenuItems::addViewSwitch(menu, state.fullView(), [&state](bool full) { state.setFullView(full); });
    MenuItems::addDivider(menu);
    MenuItems::addIconItem(menu, Icons::Restore, products, QStringLiteral("Восстановить основные"), true,
                           [this] { restoreBaseProducts(); });
    MenuItems::addDivider(menu);
    QAction* add = MenuItems::addIconItem(menu, Icons::Add, products, QStringLiteral("Дбавить продукт"), true,
                                          [this] { addProduct(); });
    MenuItems::showKeys(add, CommandKeys::text(CommandKeys::Command::Add));
    MenuItems::addDivider(menu);
    // Disabled while the Buffer is empty, so the question is not asked about 0 products.
    MenuItems::addTransferRow(menu, Icons::Buffer, MenuItems::bufferColor(), MenuItems::Mark::Plus,
                              Icons::Products, products, QStringLiteral("Буфер в Продукты"),
                              !m_session.buffer.isEmpty(), [this] { bufferToProducts(); });
    MenuItems::addTransferRow(menu, Icons::Workbook, MenuItems::workbookColor(), MenuItems::Mark::Plus,
                              Icons::Products, products, QStringLiteral("Excel в Продукты"), true,
                              [this] { workbookToProducts(); });
    QAction* toWorkbook = MenuItems::addTransferRow(
        menu, Icons::Products, products, MenuItems::Mark::Arrow, Icons::Workbook, MenuItems::workbookColor(),
        QStringLiteral("Продукты в Excel"), true, [this] { productsToWorkbook(); });
    MenuItems::showKeys(toWorkbook, CommandKeys::text(CommandKeys::Command::Export));
    MenuItems::addDivider(menu);
    MenuItems::addTransferRow(menu, Icons::Delete, MenuItems::deleteColor(), MenuItems::Mark::None,
                              Icons::Products, MenuItems::deleteColor(), QStringLiteral("Удалить все."), true,
                              [this] { deleteAll(); });
}

void ProductsPage::buildItemMenu(QMenu* menu, int row) {
    // The row has to be valid here; openItemMenu() checks it before it calls.
    const QString name = m_model->food(row).name;
    // The product's name as an item with an empty handler: it stays enabled, and choosing it just
    // closes the menu.
    QAction* header = MenuItems::addIconItem(
        menu, Icons::Products, Theme::lightBlue, name, true, [] {}, 24, 16);
    header->setObjectName(QStringLiteral("itemMenuHeader"));
    MenuItems::addDivider(menu);
    MenuItems::addTransferRow(menu, Icons::Products, Theme::lightBlue, MenuItems::Mark::Plus, Icons::Buffer,
                              MenuItems::bufferColor(), QStringLiteral("Добавить к Буферу"), true,
                              [this, row] { addToBuffer(row); });
    MenuItems::addIconItem(menu, Icons::Edit, Theme::lightBlue, QStringLiteral("Изменить"), true,
                           [this, row] { editProduct(row); });
    MenuItems::addIconItem(menu, Icons::Copy, Theme::lightBlue, QStringLiteral("Создать копию"), true,
                           [this, row] { copyProduct(row); });
    QAction* remove =
        MenuItems::addIconItem(menu, Icons::Delete, MenuItems::deleteColor(), QStringLiteral("Удалить"), true,
                               [this, row] { deleteProduct(row); });
    // The key shown is the one ProductListView handles for the focused row.
    MenuItems::showKeys(remove, CommandKeys::text(CommandKeys::Command::Delete));
}

namespace {

QMenu* newMenu(QWidget* parent, const QString& objectName) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(objectName);
    // The menu deletes itself when closed, so callers must not keep the pointer beyond that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    Theme::styleMenu(menu);
    return menu;
}

} // namespace

QMenu* ProductsPage::openTableMenu() {
    return m_tableButton->openMenu();
}

QMenu* ProductsPage::openMainMenu() {
    return m_menuButton->openMenu();
}

QMenu* ProductsPage::openItemMenu(int row, std::optional<QPoint> at) {
    // Rows may come from an index that is no longer current, so the bounds are checked before the
    // model is read.
    if (row < 0 || row >= m_model->rowCount())
        return nullptr;
    QMenu* menu = newMenu(this, QStringLiteral("productMenu"));
    buildItemMenu(menu, row);
    if (at) {
        menu->popup(*at);
        return menu;
    }
    // Below the row's menu button, their right edges lined up.
    m_list->scrollTo(m_model->index(row));
    // Worked out after the scrolling, as visualRect() depends on the scroll position. A focused
    // row that was out of sight would otherwise place the menu outside the list.
    const QRect button = ProductRowDelegate::menuButtonRect(m_list->visualRect(m_model->index(row)));
    const QPoint below = m_list->viewport()->mapToGlobal(button.bottomRight());
    // The menu's width is taken from its size hint, because it has no final size before it is
    // shown. With the button's right edge at x 500 and a menu 220 wide, it starts at 280.
    menu->popup(QPoint(below.x() - menu->sizeHint().width(), below.y()));
    return menu;
}

namespace {

Eat entryOf(const Food& food, bool withId) {
    // With its id the entry can be led back to its row: showEditor() keeps it as the product to
    // mark in the list.
    Eat entry = Eat::portionOf(food);
    if (withId)
        entry.id = food.id;
    return entry;
}

} // namespace

void ProductsPage::addProduct() {
    Eat entry;
    // The nutrients of a product count for 100 g, so a new one starts with that weight. No id is
    // set here, unlike in editProduct().
    entry.weight = 100;
    showEditor(entry);
    rebuild();
}

void ProductsPage::editProduct(int row) {
    if (row < 0 || row >= m_model->rowCount())
        return;
    showEditor(entryOf(m_model->food(row), true));
}

void ProductsPage::showEditor(const Eat& entry) {
    // The editor gets the table of this moment and goes on with it even if the list is switched.
    // Its callback brings the saved name back to showSaved().
    auto* editor =
        new ProductEditor(this, m_session, table(), entry, [this](const QString& name) { showSaved(name); });
    m_editor = editor;
    // Kept along with the id, because the id alone does not tell which table the product is from.
    m_editorTable = table();
    m_editorProduct = entry.id;
    // A listener takes over showing the editor, for instance beside the list. With none connected
    // the signal would be lost and no editor would appear, so it opens itself.
    if (isSignalConnected(QMetaMethod::fromSignal(&ProductsPage::detailRequested)))
        Q_EMIT detailRequested(editor);
    else
        editor->WindowOverlay::open();
}

void ProductsPage::showDetailBeside(WindowOverlay* detail) {
    // Null or some other overlay clears the mark: only the editor this page made last counts as
    // its open product.
    m_editorBeside = detail && detail == m_editor;
    markOpenProduct();
}

void ProductsPage::markOpenProduct() {
    // Two conditions, else no mark. With product 12 of the own table open and the general table on
    // screen, nothing is marked, though a row 12 may exist there; switching back marks it again.
    m_model->setOpenProduct(m_editorBeside && m_editorTable == table() ? m_editorProduct : std::nullopt);
}

void ProductsPage::showSaved(const QString& name) {
    // The whole name is taken as the first word and is not split by wordsOf(), so a name such as
    // "goat milk" is looked for as one piece.
    m_words = {name, QString()};
    m_filter->setInitialText(name);
    // Shows a long name from its beginning instead of its end.
    m_filter->setCursorPosition(0);
    rebuild();
}

void ProductsPage::deleteProduct(int row) {
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Copies of the product and its table, as the answer comes later, when the list may show other
    // rows or the other table.
    const Food food = m_model->food(row);
    const ProductStore::Table from = table();
    ConfirmDialog::confirm(
        this, QStringLiteral("Вы действительно хотите удалить\n\n") + food.name + QStringLiteral(" ?"),
        [this, food, from] {
            // Read before the deletion and handed to the message, which needs the count from
            // before the step.
            const std::uint64_t made = m_session.history.stepsMade();
            // The message follows only a deletion that went through; guarded() returns false when
            // it threw.
            if (guarded(this, [&] { m_session.deleteProduct(from, food.id); }))
                UndoMessage::show(this, m_session.history, made, QStringLiteral("Удалено: ") + food.name);
        },
        QStringLiteral("Удаление продукта"));
}

void ProductsPage::addToBuffer(int row) {
    if (row < 0 || row >= m_model->rowCount())
        return;
    const Eat entry = entryOf(m_model->food(row), true);
    m_session.editBuffer([&](QList<Eat>& buffer) {
        buffer.append(entry);
        // Sorted after each addition, so the new entry takes its place in the Buffer's order and
        // does not stay at the end.
        Buffer::sortBuffer(buffer);
    });
}

void ProductsPage::deleteAll() {
    // Fixed when the question is asked. The deletion takes the whole table, whatever filter words
    // are in force.
    const ProductStore::Table from = table();
    QuestionDialog::ask(
        this, QStringLiteral("Удаление продуктов"),
        QStringLiteral("Вы действительно хотите удалить\nвсе продукты?"), [this, from](bool yes) {
            if (!yes)
                return;
            // The deletion is handed over as the step after the backup and does not start from
            // here.
            BackupActions::copyFirst(this, m_session, [this, from] {
                // Counted inside the last step, directly before the deletion, so steps made while
                // the question or the backup was open are not included.
                const std::uint64_t made = m_session.history.stepsMade();
                if (guarded(this, [&] { m_session.deleteAllProducts(from); }))
                    UndoMessage::show(this, m_session.history, made, QStringLiteral("Удалены все продукты!"));
            });
        });
}

ProductStore::ChunkedInsert ProductsPage::insertWithProgress(const QList<Eat>& entries,
                                                             const QString& title) {
    // Counted by the store's own rule and not by the length of the list, so the dialog's end
    // matches what the store sets out to add.
    const int total = ProductStore::productCount(entries);
    // A guarded pointer, as the dialog may be gone before the insert ends; it is tested before
    // each use.
    QPointer<ProgressDialog> progress = ProgressDialog::start(this, title, total);
    // Declared outside the try, so that a throw leaves a result to return. Its total is then
    // filled in by hand, because the message names it.
    ProductStore::ChunkedInsert result;
    try {
        result = m_session.insertProducts(table(), entries, [&](int added, int) {
            if (progress)
                progress->setDone(added);
        });
    } catch (const std::exception& error) {
        // No database to write to: nothing was added.
        result.total = total;
        result.error = QString::fromUtf8(error.what());
    }
    if (progress)
        progress->close();
    return result;
}

void ProductsPage::insertAndTell(const QList<Eat>& entries, const QString& title, const QString& doneText) {
    // Read in a statement of its own: the insert is an argument of the call below and has to start
    // after this.
    const std::uint64_t made = m_session.history.stepsMade();
    showInserted(insertWithProgress(entries, title), doneText, made);
}

void ProductsPage::showInserted(const ProductStore::ChunkedInsert& result, const QString& doneText,
                                std::uint64_t madeBefore) {
    // What went in, all or the groups before a failure, is one step.
    const auto tell = [&](const QString& text) {
        UndoMessage::show(this, m_session.history, madeBefore, text);
    };
    // A stopped insert may have added some groups. The messages below give both numbers and still
    // go through tell(), so what went in can be undone.
    if (!result.ok()) {
        qCWarning(lcProducts) << "bulk insert stopped:" << result.error;
        // Told apart by the error text, the only trace of the cause that a result carries.
        if (DatabaseProblem::isDiskFull(result.error)) {
            tell(QStringLiteral("Диск заполнен: добавлено %1 из %2 продуктов, они сохранены "
                                "в базе данных. Остальные не добавлены: освободите место "
                                "на диске и добавьте их снова.")
                     .arg(result.added)
                     .arg(result.total));
            return;
        }
        tell(QStringLiteral("Ошибка записи в базу данных.\nДобавлено ") + QString::number(result.added) +
             QStringLiteral(" из ") + QString::number(result.total) + QStringLiteral(" продуктов."));
        return;
    }
    // The text needs a %1 for the number added: with 40 added, the 40 stands in its place.
    tell(doneText.arg(result.added));
}

void ProductsPage::restoreBaseProducts() {
    WorkbookReading::read(this, QString::fromLatin1(Workbook::shippedCatalogue),
                          [this](const Workbook::ReadResult& shipped) {
                              // A cancelled reading ends without a message; a failed one goes on
                              // and is told as having no products.
                              if (!shipped.cancelled)
                                  askRestoreBaseProducts(shipped);
                          });
}

void ProductsPage::askRestoreBaseProducts(const Workbook::ReadResult& shipped) {
    // A failed read counts as 0, so a missing and an empty catalogue lead to the same message and
    // no question is asked.
    const int n = shipped.ok() ? shipped.count() : 0;
    if (n == 0) {
        showStatusMessage(this, QStringLiteral("Нет продуктов!"));
        return;
    }
    QuestionDialog::ask(this, QStringLiteral("Восстановить продукты"),
                        QStringLiteral("Вы действительно хотите восстановить\nосновные продукты?"),
                        [this, entries = shipped.entries](bool yes) {
                            if (!yes)
                                return;
                            insertAndTell(entries, QStringLiteral("Восстановление продуктов"),
                                          QStringLiteral("Восстановлено  %1 продуктов."));
                        });
}

void ProductsPage::bufferToProducts() {
    // For the wording of the question only; the entries themselves are read after it is confirmed.
    const int n = static_cast<int>(m_session.buffer.entries().size());
    ConfirmDialog::confirm(
        this,
        QStringLiteral("Вы действительно хотите добавить \n ") + QString::number(n) +
            QStringLiteral(" продуктов из буфура обмена ?"),
        [this] {
            // A copy: the Buffer may change while the window repaints between groups.
            const QList<Eat> entries = m_session.buffer.entries();
            insertAndTell(entries, QStringLiteral("Добавление продуктов"),
                          QStringLiteral("Добавлено  %1 продуктов \n из буфера обмена."));
        },
        QStringLiteral("Добавить"));
}

void ProductsPage::workbookToProducts() {
    WorkbookPicker::pickEntries(
        this,
        [this](const Workbook::ReadResult& read) {
            // The list of entries is copied into the inner handler, as the reading's result is
            // only lent to the outer one.
            ConfirmDialog::confirm(
                this,
                QStringLiteral("Вы действительно хотите добавить \n ") + QString::number(read.count()) +
                    QStringLiteral(" продуктов из Excel ?"),
                [this, entries = read.entries] {
                    insertAndTell(entries, QStringLiteral("Добавление продуктов"),
                                  QStringLiteral("Добавлено  %1 продуктов \n из Excel."));
                },
                QStringLiteral("Добавить"));
        },
        QStringLiteral("Excel в Продукты"));
}

void ProductsPage::copyProduct(int row) {
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Copied from the row, because the dialog saves later; the save step then keeps its own
    // product and the table shown now.
    const Food product = m_model->food(row);
    NameDialog::ask(this, QStringLiteral("Создать копию продукта:\n") + product.name,
                    QStringLiteral("Название копии продукта:"), product.name,
                    ProductNameSaves::copy(m_session, table(), product));
}

void ProductsPage::productsToWorkbook() {
    QList<Food> foods;
    // Read from the store and not from the model, so the workbook gets the whole table and not
    // just the rows that match the filter. A failed read ends here.
    if (!guarded(this, [&] { foods = m_session.stores.products.loadProducts(table()); }))
        return;
    QList<Eat> entries;
    for (const Food& food : foods)
        entries.append(entryOf(food, true));
    // Only a table without products gets this far with no entries, as a failed read has already
    // returned.
    if (entries.isEmpty()) {
        showNothingToSave(this);
        return;
    }
    WorkbookExport::ask(this, QStringLiteral("Экспорт моих продуктор в Excel"),
                        QStringLiteral("Название Excel файла без расширения:"),
                        WorkbookExport::offeredName(QStringLiteral("MyFoods-"), m_session.day.number()),
                        WorkbookExport::Layout::List, entries);
}

bool ProductsPage::findInPage() {
    m_filter->setFocus(Qt::ShortcutFocusReason);
    // With the text selected, the next key typed replaces the old filter.
    m_filter->selectAll();
    return true;
}

bool ProductsPage::addToPage() {
    addProduct();
    return true;
}

bool ProductsPage::exportPage() {
    // The true below does not depend on the outcome: it is returned also when the table was empty
    // or could not be read.
    productsToWorkbook();
    return true;
}

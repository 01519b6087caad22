#pragma once

#include "core/catalogue/ProductSearch.h"
#include "core/store/ProductStore.h"
#include "ui/kit/KeyCommands.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <optional>

class AppSession;
class BufferCounter;
class MenuButton;
class ProductListModel;
class QLabel;
class QListView;
class QMenu;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class RuleLineEdit;
class WindowOverlay;
namespace Workbook {
struct ReadResult;
}

// The «Продукты» tab: the products of one catalogue table (food, «Общие продукты», while the
// general table is chosen; food2, «Мои продукты», otherwise), filtered by two words, at most 100,
// and every operation on products. The page lives for the run, and with it the table chosen, the
// filter words and the field's text. It follows the products tables and the view on its own.
// Its keys: the filter (Ctrl+F), a new product (Ctrl+N), the table as a workbook (Ctrl+E).
class ProductsPage final : public QWidget, public KeyCommands {
    Q_OBJECT
public:
    explicit ProductsPage(AppSession& session, QWidget* parent = nullptr);

    // Rebuilds the title, the header and the list (the list query runs again).
    void rebuild();

    RuleLineEdit* filterField() const { return m_filter; }
    const QList<Food>& products() const;
    // Whether the list area shows "Введите запрос . . ." instead of the list.
    bool showsPrompt() const;
    // What the list area says instead of rows when there are none; empty while rows are shown.
    QString emptyText() const;
    QString title() const;
    QListView* list() const { return m_list; }
    ProductStore::Table table() const;

    // The menus, built afresh on every opening.
    void buildTableMenu(QMenu* menu);
    void buildMainMenu(QMenu* menu);
    void buildItemMenu(QMenu* menu, int row);
    QMenu* openTableMenu();
    QMenu* openMainMenu();
    // At `at` (global), or below the row's menu button.
    QMenu* openItemMenu(int row, std::optional<QPoint> at = std::nullopt);

    // The gestures of the menus, also for tests and keyboard users.
    void chooseTable(bool general);
    void clearFilter();
    void addProduct();
    void editProduct(int row);
    void copyProduct(int row);
    void deleteProduct(int row);
    void addToBuffer(int row);
    void deleteAll();
    void restoreBaseProducts();
    void bufferToProducts();
    void workbookToProducts();
    void productsToWorkbook();
    // After the product editor saved: the filter shows the saved name.
    void showSaved(const QString& name);

    bool findInPage() override;
    bool addToPage() override;
    bool exportPage() override;

    // The detail shown beside the list now (none: nothing there). When it is the editor of a
    // product of the table shown, the product's row is drawn and told as selected.
    void showDetailBeside(WindowOverlay* detail);

    // One product per entry into the current table, with the progress shown; returns what went in.
    ProductStore::ChunkedInsert insertWithProgress(const QList<Eat>& entries, const QString& title);

Q_SIGNALS:
    // The product editor to show, asked of whoever places it (beside the list, or over the
    // window). With no one connected the page shows it over the window itself.
    void detailRequested(WindowOverlay* detail);

private:
    void showEditor(const Eat& entry);
    // The product of the editor beside the list marked in the rows shown, if they hold it.
    void markOpenProduct();
    QWidget* buildTitleBar();
    QWidget* buildFilterRow();
    void setWords(const ProductSearch::Words& words);
    void runQuery();
    // After the shipped catalogue was read: asks, then restores what it gave.
    void askRestoreBaseProducts(const Workbook::ReadResult& shipped);
    // insertWithProgress(), then what went in told by `doneText`, with «Отменить».
    void insertAndTell(const QList<Eat>& entries, const QString& title, const QString& doneText);
    void showInserted(const ProductStore::ChunkedInsert& result, const QString& doneText,
                      std::uint64_t madeBefore);

    AppSession& m_session;
    bool m_general = true;
    // What the field says, and what the list shown was built for.
    ProductSearch::Words m_words;
    ProductSearch::Words m_builtWords;
    MenuButton* m_tableButton = nullptr;
    QLabel* m_title = nullptr;
    BufferCounter* m_bufferCounter = nullptr;
    MenuButton* m_menuButton = nullptr;
    RuleLineEdit* m_filter = nullptr;
    QVBoxLayout* m_headerSlot = nullptr;
    QWidget* m_header = nullptr;
    QStackedWidget* m_listArea = nullptr;
    QListView* m_list = nullptr;
    QLabel* m_empty = nullptr;
    ProductListModel* m_model = nullptr;
    // The editor last opened, what it edits and whether it stands beside the list.
    QPointer<WindowOverlay> m_editor;
    ProductStore::Table m_editorTable = ProductStore::Table::Base;
    std::optional<std::int64_t> m_editorProduct;
    bool m_editorBeside = false;
};

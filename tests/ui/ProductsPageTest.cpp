/*
 * Drives the products tab, its product editor and its name dialog in a real window over a test
 * database, then checks the table rows, the names shown and the status message. Each test starts
 * from a Products fixture with three own products in food2, beside the base products in food. An
 * action on the page usually opens a dialog over the window, which the test answers through
 * topDialog and press or by typing. Reading a workbook happens in the background, so
 * waitForBackgroundWork has to come between such an action and its answer. Rows are looked up by
 * name right before use, because saving, deleting and filtering change the list.
 */
#include "ui/catalogue/ProductsPage.h"

#include "AnsweringChooser.h"
#include "FileSizeLimit.h"
#include "TestSession.h"
#include "TypeText.h"
#include "WorkWait.h"
#include "core/store/SqlAccess.h"
#include "core/workbook/WorkbookImport.h"
#include "core/workbook/WorkbookLayouts.h"
#include "core/workbook/WorkbookSaver.h"
#include "ui/catalogue/ProductEditor.h"
#include "ui/entry/ValueDialog.h"
#include "ui/kit/BufferCounter.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/kit/NameDialog.h"
#include "ui/kit/ProgressDialog.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/kit/RuleTextEdit.h"
#include "ui/kit/StatusMessages.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/WorkbookExport.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Table = ProductStore::Table;

// The «Продукты» tab in a window of its own, on a fresh database whose own products are a few
// known ones.
struct Products {
    // The order of these members matters: session refers into s, and members are destroyed from
    // the last up, so the window and its child page go while the session still exists.
    TestSession s;
    AppSession& session = *s;
    QWidget window;
    ProductsPage* page = nullptr;

    explicit Products(bool general = false) {
        ProductStore& store = session.stores.products;
        store.deleteAllProducts(Table::Own);
        // Given out of name order, so the sorted list that the tests expect cannot simply be the
        // order of insertion.
        store.insertProductsInChunks(Table::Own,
                                     {makeEat(QStringLiteral("Сыр твердый"), 100, 25, 30, 0, 370),
                                      makeEat(QStringLiteral("Сыр плавленый"), 100, 10, 20, 5, 250),
                                      makeEat(QStringLiteral("Кефир"), 100, 3, 2.5, 4, 53)});
        window.resize(450, 800);
        page = new ProductsPage(session, &window);
        page->chooseTable(general);
        // The fixture sets no layout, so the page gets the window's size by hand. Clicks and row
        // heights then work on real geometry.
        page->resize(window.size());
        window.show();
    }

    // Counts in the database itself, past the page's filter and its list limit. The table name is
    // joined into the SQL text, so it has to be a plain name such as food2.
    int rows(const QString& table) {
        return Sql::rawQuery(session.database.connection(),
                             QStringLiteral("select count(*) as n from ") + table)
            .first()
            .value(QStringLiteral("n"))
            .toInt();
    }
    // The names stand in the order shown, so an index in this list is also the row number that the
    // page's methods take.
    QStringList names() const {
        QStringList list;
        for (const Food& food : page->products())
            list << food.name;
        return list;
    }
    // The last overlay opened counts as the top one: a value dialog over the editor is found
    // before the editor. nullptr means that no dialog is open, which many tests check for.
    ModalOverlay* topDialog() {
        const QList<ModalOverlay*> open = ModalOverlay::openOverlays(&window);
        return open.isEmpty() ? nullptr : open.last();
    }
    // Finds the button by its object name in the top dialog and clicks it with a mouse event,
    // which a disabled button ignores. A failed ASSERT leaves only press, not the test that called
    // it.
    void press(const char* button) {
        ModalOverlay* dialog = topDialog();
        ASSERT_NE(dialog, nullptr) << button;
        auto* b = dialog->findChild<QAbstractButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QString message() { return StatusMessages::of(&window)->currentText(); }
    // Gives -1 for a name that is not listed, which also serves to check that a product is gone.
    int row(const QString& name) const { return static_cast<int>(names().indexOf(name)); }
};

QAction* item(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        // The text has to match to the letter, final dots included, so a reworded menu item fails
        // the tests that look for it.
        if (action->text() == text)
            return action;
    }
    ADD_FAILURE() << "no menu item " << text.toStdString();
    return nullptr;
}

} // namespace

TEST(ProductsPage, TheFilterTakesTwoWordsAndRebuildsOnlyWhenTheyChange) {
    Products p;
    EXPECT_EQ(p.page->title(), QStringLiteral("Мои продукты"));
    EXPECT_EQ(p.names(), (QStringList{QStringLiteral("Кефир"), QStringLiteral("Сыр плавленый"),
                                      QStringLiteral("Сыр твердый")}));
    // Counts full rebuilds of the list, so the test can tell a filter that ran again from one that
    // left the list alone.
    QSignalSpy rebuilt(p.page->list()->model(), &QAbstractItemModel::modelReset);
    RuleLineEdit* field = p.page->filterField();

    typeText(field, QStringLiteral(" ")); // a lone space is refused
    EXPECT_EQ(field->text(), QString());
    typeText(field, QStringLiteral("сыр"));
    EXPECT_EQ(p.names(), (QStringList{QStringLiteral("Сыр плавленый"), QStringLiteral("Сыр твердый")}));
    // Typing a word may rebuild once for each letter, so the count is noted here and only compared
    // afterwards.
    const int afterWord = static_cast<int>(rebuilt.size());
    typeText(field, QStringLiteral(" "));
    EXPECT_EQ(rebuilt.size(), afterWord) << "a trailing space changes no word";
    typeText(field, QStringLiteral(" ")); // two spaces in a row are refused
    EXPECT_EQ(field->text(), QStringLiteral("сыр "));
    // Both words must be in the name: «сыр» leaves two cheeses and «тв» is found only in «Сыр
    // твердый». Case does not matter, as the stored name begins with a capital.
    typeText(field, QStringLiteral("тв"));
    EXPECT_EQ(p.names(), QStringList{QStringLiteral("Сыр твердый")});

    // Switching tables keeps the words.
    p.page->chooseTable(true);
    EXPECT_EQ(p.page->title(), QStringLiteral("Общие продукты"));
    const QList<Food> general =
        p.session.stores.products.listProducts(Table::Base, {QStringLiteral("сыр"), QStringLiteral("тв")});
    // Without this check two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(general.isEmpty());
    EXPECT_EQ(p.page->products(), general);
    EXPECT_EQ(field->text(), QStringLiteral("сыр тв"));

    p.page->clearFilter();
    EXPECT_EQ(field->text(), QString());
    // The base table holds more products than one list shows, so without a filter the size is the
    // limit, not the table's count.
    EXPECT_EQ(p.page->products().size(), ProductStore::listLimit);
}

TEST(ProductsPage, MenusOfferWhatTheStateAllows) {
    Products p;
    {
        QMenu menu;
        p.page->buildTableMenu(&menu);
        // The table already on show cannot be chosen again; after the switch further down the two
        // items trade places.
        EXPECT_FALSE(item(menu, QStringLiteral("Мои"))->isEnabled());
        EXPECT_TRUE(item(menu, QStringLiteral("Общие"))->isEnabled());
    }
    {
        QMenu menu;
        p.page->buildMainMenu(&menu);
        // Nothing has been put in the Buffer yet, so there is nothing to copy from it. The item
        // menu below adds an entry, which is why the same item is enabled at the end of the test.
        EXPECT_FALSE(item(menu, QStringLiteral("Буфер в Продукты"))->isEnabled());
        for (const char* text : {"Восстановить основные", "Дбавить продукт", "Excel в Продукты",
                                 "Продукты в Excel", "Удалить все."})
            EXPECT_TRUE(item(menu, QString::fromUtf8(text))->isEnabled()) << text;
    }
    {
        QMenu menu;
        p.page->buildItemMenu(&menu, p.row(QStringLiteral("Кефир")));
        item(menu, QStringLiteral("Добавить к Буферу"))->trigger();
    }
    ASSERT_EQ(p.session.buffer.entries().size(), 1);
    // A product has no weight or meal slot of its own, so its entry is expected with 100 g and
    // slot 0, and the kcal stay at 53.
    const Eat added = p.session.buffer.entries().first();
    EXPECT_EQ(added.name, QStringLiteral("Кефир"));
    EXPECT_EQ(added.weight, 100);
    EXPECT_EQ(added.clock, 0);
    EXPECT_DOUBLE_EQ(added.calo, 53);

    p.page->chooseTable(true);
    QMenu tables;
    p.page->buildTableMenu(&tables);
    EXPECT_TRUE(item(tables, QStringLiteral("Мои"))->isEnabled());
    EXPECT_FALSE(item(tables, QStringLiteral("Общие"))->isEnabled());
    QMenu main;
    p.page->buildMainMenu(&main);
    EXPECT_TRUE(item(main, QStringLiteral("Буфер в Продукты"))->isEnabled());
}

TEST(ProductsPage, AddingToTheBufferShowsInTheCounterAtOnce) {
    Products p;
    auto* counter = p.page->findChild<BufferCounter*>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->accessibleName(), QStringLiteral("Буфер обмена: 0"));
    for (int added = 1; added <= 3; ++added) {
        // The same product goes in three times and has to make three entries: the Buffer does not
        // merge equal ones. The menu is opened anew each round, with the row looked up again.
        QMenu* menu = p.page->openItemMenu(p.row(QStringLiteral("Кефир")));
        ASSERT_NE(menu, nullptr);
        item(*menu, QStringLiteral("Добавить к Буферу"))->trigger();
        menu->close();
        EXPECT_EQ(counter->accessibleName(), QStringLiteral("Буфер обмена: %1").arg(added))
            << "the counter follows without another tab being shown";
    }
    EXPECT_EQ(p.session.buffer.entries().size(), 3);
}

TEST(ProductsPage, ShortRowsTakeOneLineAndEveryHeaderCellStandsOverAColumn) {
    Products p;
    // The yardstick for the short view: a row lower than two line spacings of this font cannot
    // hold two lines of it.
    const int lineSpacing = QFontMetrics(Theme::font(16)).lineSpacing();
    QListView* list = p.page->list();
    // The full view comes first, so heights[0] is the full row and heights[1] the short one in the
    // comparison at the end.
    const struct {
        bool fullView;
        QStringList header;
    } views[] = {
        {true,
         {QStringLiteral("Б: г."), QStringLiteral("Ж: г."), QStringLiteral("У: г."), QStringLiteral("Ккал")}},
        {false, {QStringLiteral("Ккал")}},
    };
    QList<int> heights;
    for (const auto& v : views) {
        p.session.state.setFullView(v.fullView);
        p.page->rebuild();
        // processEvents does not carry out a deleteLater asked for at this level, so it is forced
        // here. Otherwise the old header would still be found and the count of one below would
        // fail.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the header of the other view
        QApplication::processEvents();
        const int height = list->visualRect(list->model()->index(p.row(QStringLiteral("Кефир")), 0)).height();
        heights << height;
        if (!v.fullView) {
            EXPECT_LT(height, 2 * lineSpacing) << "one line: the name with its kcal beside it";
        }

        // The header holds only columns the rows have: a food has no weight of its own.
        const QList<QWidget*> headers = p.page->findChildren<QWidget*>(QStringLiteral("columnHeader"));
        ASSERT_EQ(headers.size(), 1);
        QWidget* header = headers.first();
        QStringList texts;
        // findChildren goes through the labels in child order, so the comparison checks the order
        // of the columns as well as their texts.
        for (QLabel* label : header->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_EQ(texts, v.header);
    }
    EXPECT_LT(heights[1], heights[0]);
}

TEST(ProductsPage, RestoringWithOwnProductsSelectedFillsFood2) {
    Products p;
    const int base = p.rows(QStringLiteral("food"));
    // The expected number is read from the shipped catalogue itself, so the test holds when the
    // catalogue gains or loses products.
    const int shipped = Workbook::readWorkbookFile(QString::fromLatin1(Workbook::shippedCatalogue)).count();
    p.page->restoreBaseProducts();
    ASSERT_TRUE(waitForBackgroundWork(&p.window)) << "the shipped catalogue is read";
    // The question appears only after the catalogue has been read. Refusing it must leave the
    // three own products alone.
    p.press("noButton");
    EXPECT_EQ(p.rows(QStringLiteral("food2")), 3);

    p.page->restoreBaseProducts();
    ASSERT_TRUE(waitForBackgroundWork(&p.window));
    p.press("yesButton");
    // Restoring adds to the own products and does not replace them: the three from the fixture are
    // still counted. The base table keeps its size, since the own table is the one on show.
    EXPECT_EQ(p.rows(QStringLiteral("food2")), 3 + shipped);
    EXPECT_EQ(p.rows(QStringLiteral("food")), base);
    EXPECT_EQ(p.message(), QStringLiteral("Восстановлено  %1 продуктов.").arg(shipped));
    EXPECT_EQ(p.topDialog(), nullptr) << "the progress dialog is closed";
    EXPECT_EQ(p.page->products().size(), ProductStore::listLimit);
}

TEST(ProductsPage, DeletingAllOfOwnProductsLeavesTheBaseProducts) {
    Products p;
    const int base = p.rows(QStringLiteral("food"));
    p.page->deleteAll();
    // The refusal comes first, so the count of 3 shows that nothing is deleted before the answer.
    p.press("noButton");
    EXPECT_EQ(p.rows(QStringLiteral("food2")), 3);
    p.page->deleteAll();
    p.press("yesButton");
    EXPECT_EQ(p.rows(QStringLiteral("food2")), 0);
    EXPECT_EQ(p.rows(QStringLiteral("food")), base);
    EXPECT_EQ(p.message(), QStringLiteral("Удалены все продукты!"));
    EXPECT_TRUE(p.page->products().isEmpty());
}

TEST(ProductsPage, DeletingAProductAsksFirst) {
    Products p;
    p.page->deleteProduct(p.row(QStringLiteral("Кефир")));
    auto* message = p.topDialog()->findChild<QLabel*>(QStringLiteral("dialogMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("Вы действительно хотите удалить\n\nКефир ?"));
    // Closing the dialog has to count as a refusal, just like its «no» button.
    p.press("closeButton");
    EXPECT_EQ(p.rows(QStringLiteral("food2")), 3);
    p.page->deleteProduct(p.row(QStringLiteral("Кефир")));
    p.press("yesButton");
    EXPECT_EQ(p.rows(QStringLiteral("food2")), 2);
    EXPECT_EQ(p.row(QStringLiteral("Кефир")), -1);
}

TEST(ProductsPage, BufferToProductsCountsOnlyTheProductsAdded) {
    Products p;
    // The middle entry has only blanks for a name. It is counted in the question, which speaks of
    // 3, but not added: 3 own products and 2 new ones make 5.
    p.session.buffer.setEntries({makeEat(QStringLiteral("Хлеб"), 50, 8, 1, 48, 240),
                                 makeEat(QStringLiteral("   "), 100, 1, 1, 1, 17),
                                 makeEat(QStringLiteral("Масло"), 10, 0.5, 82, 0.8, 748)});
    const QList<Eat> buffer = p.session.buffer.entries();
    p.page->bufferToProducts();
    auto* message = p.topDialog()->findChild<QLabel*>(QStringLiteral("dialogMessage"));
    EXPECT_EQ(message->text(),
              QStringLiteral("Вы действительно хотите добавить \n 3 продуктов из буфура обмена ?"));
    p.press("yesButton");
    EXPECT_EQ(p.rows(QStringLiteral("food2")), 5);
    EXPECT_EQ(p.message(), QStringLiteral("Добавлено  2 продуктов \n из буфера обмена."));
    EXPECT_EQ(p.session.buffer.entries(), buffer) << "the Buffer stays as it was";
}

TEST(ProductsPage, BulkWorkShowsItsProgressAndTellsHowManyWereAddedWhenItFails) {
    Products p;
    QList<Eat> buffer;
    for (int i = 0; i < 2500; ++i)
        buffer.append(makeEat(QStringLiteral("Продукт %1").arg(i), 100, 1, 1, 1, 17));
    // The bad entry stands inside the second group, after 100 good ones. Those 100 must not be
    // kept either: a group goes in whole or not at all, so 2000 are added, not 2100.
    buffer[2100].name = QStringLiteral("ошибка");
    p.session.buffer.setEntries(buffer);
    // The trigger makes the database itself refuse that one name, so the failure takes the same
    // path as a real write error. Being TEMP, it lasts only as long as this connection.
    p.session.database.connection().exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON food2 WHEN "
                                         "NEW.name = 'ошибка' BEGIN SELECT RAISE(ABORT, 'refused'); END");

    // What the window shows while the work runs: its event loop turns between the groups.
    QStringList shown;
    // Each run notes the progress text if it has changed and then arms itself again with a zero
    // timer, so it gets a turn whenever the event loop does. It has to be a named std::function to
    // be able to pass itself on.
    std::function<void()> watch = [&] {
        for (ProgressDialog* dialog : ModalOverlay::openOf<ProgressDialog>(&p.window)) {
            if (shown.isEmpty() || shown.last() != dialog->countText())
                shown << dialog->countText();
        }
        QTimer::singleShot(0, &p.window, watch);
    };
    // Armed before the work starts, because press returns only when the work is over and the
    // progress dialog is gone.
    QTimer::singleShot(0, &p.window, watch);

    p.page->bufferToProducts();
    p.press("yesButton");
    EXPECT_EQ(shown, (QStringList{QStringLiteral("0 из 2500"), QStringLiteral("2000 из 2500")}));
    EXPECT_EQ(p.rows(QStringLiteral("food2")), 3 + 2000);
    EXPECT_EQ(p.message(), QStringLiteral("Ошибка записи в базу данных.\nДобавлено 2000 из 2500 продуктов."));
    EXPECT_EQ(p.topDialog(), nullptr);
    // Ends the chain: a run still waiting would arm this empty function in place of itself.
    watch = [] {};
}

TEST(ProductsPage, AFullDiskIsToldWithWhatWasKept) {
    Products p;
    QList<Eat> buffer;
    for (int i = 0; i < 12000; ++i)
        buffer.append(makeEat(QStringLiteral("Продукт %1").arg(i), 100, 1, 1, 1, 17));
    p.session.buffer.setEntries(buffer);
    // The file may grow by a hundred pages only: as a disk that fills up midway.
    Connection& db = p.session.database.connection();
    // SQLite reports a full database once the file would pass max_page_count, so the limit is set
    // from the present size: a file of 500 pages may grow to 600.
    db.exec("pragma max_page_count = " + std::to_string(db.execAndGet("pragma page_count").getInt() + 100));
    const int before = p.rows(QStringLiteral("food2"));

    p.page->bufferToProducts();
    p.press("yesButton");
    // How many products fit depends on the size of pages and rows, so the number is measured in
    // the table. The message must then tell exactly that number.
    const int added = p.rows(QStringLiteral("food2")) - before;
    // Shows that the limit was really reached; had all 12000 fitted, the test would say nothing
    // about a full disk.
    EXPECT_LT(added, 12000);
    EXPECT_EQ(p.message(),
              QStringLiteral("Диск заполнен: добавлено %1 из 12000 продуктов, они сохранены в базе "
                             "данных. Остальные не добавлены: освободите место на диске и добавьте их "
                             "снова.")
                  .arg(added));
}

namespace {

// Changes a value of the open editor through its value dialog, as a user does.
void changeValue(Products& p, ProductEditor* editor, int index, const QString& text) {
    // The index is the number in the cell's name: 0 is the product's name, and 5, 6 and 7 are the
    // cells value5 to value7.
    editor->openValueDialog(index);
    auto* dialog = qobject_cast<ValueDialog*>(p.topDialog());
    ASSERT_NE(dialog, nullptr);
    dialog->field()->selectAll();
    // Typing replaces the selected text, but typing nothing would leave it in place, so an empty
    // value needs a key that deletes the selection.
    if (text.isEmpty())
        QTest::keyClick(dialog->field(), Qt::Key_Backspace);
    else
        typeText(dialog->field(), text);
    dialog->apply();
}

QString cellText(ProductEditor* editor, const char* cell) {
    auto* widget = editor->findChild<QWidget*>(QString::fromLatin1(cell));
    if (!widget)
        return QStringLiteral("<none>");
    auto* label = widget->findChild<QLabel*>();
    return label ? label->text() : qobject_cast<QLabel*>(widget)->text();
}

} // namespace

TEST(ProductEditor, ANewProductNeedsTwoCharactersAndShowsUpInTheFilter) {
    Products p;
    p.page->addProduct();
    auto* editor = qobject_cast<ProductEditor*>(p.topDialog());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->accessibleName(), QStringLiteral("Добавить продукт"));
    EXPECT_EQ(cellText(editor, "value0"), QStringLiteral("Введите наименование продукта . . ."));
    for (const char* cell : {"value5", "value6", "value7"})
        EXPECT_EQ(cellText(editor, cell), QStringLiteral("0.00")) << cell;
    EXPECT_FALSE(editor->saveButton()->isEnabled());

    // Blanks count for nothing: a name of spaces is no name.
    for (const char* refused : {"Й", " й ", "   "}) {
        changeValue(p, editor, 0, QString::fromUtf8(refused));
        EXPECT_FALSE(editor->saveButton()->isEnabled()) << "«" << refused << "»";
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        // The click on the disabled button did nothing: the editor is still the top dialog.
        EXPECT_EQ(p.topDialog(), editor);
    }
    EXPECT_EQ(cellText(editor, "value0"), QStringLiteral("Введите наименование продукта . . ."))
        << "a blank name still asks for one";
    changeValue(p, editor, 0, QStringLiteral("Сыр адыгейский"));
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    changeValue(p, editor, 5, QStringLiteral("20"));
    changeValue(p, editor, 6, QStringLiteral("5"));
    changeValue(p, editor, 7, QStringLiteral("30"));
    // The kcal follow from the three values: 20 * 4 + 5 * 9 + 30 * 4 = 80 + 45 + 120 = 245.
    EXPECT_EQ(cellText(editor, "kcalValue"), QStringLiteral("245.0"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);

    EXPECT_EQ(p.topDialog(), nullptr);
    // Saving puts the new name in the filter, so the list shrinks to the product just saved.
    EXPECT_EQ(p.page->filterField()->text(), QStringLiteral("Сыр адыгейский"));
    EXPECT_EQ(p.names(), QStringList{QStringLiteral("Сыр адыгейский")});
    const Food saved = p.page->products().first();
    EXPECT_DOUBLE_EQ(saved.calo, 245);
    EXPECT_EQ(p.rows(QStringLiteral("food2")), 4);
}

TEST(ProductEditor, SavingWithoutChangesGivesTheSameRowUnderANewId) {
    Products p;
    const Food before = p.page->products().at(p.row(QStringLiteral("Кефир")));
    p.page->editProduct(p.row(QStringLiteral("Кефир")));
    auto* editor = qobject_cast<ProductEditor*>(p.topDialog());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->accessibleName(), QStringLiteral("Изменить продукт"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);

    ASSERT_EQ(p.names(), QStringList{QStringLiteral("Кефир")});
    Food after = p.page->products().first();
    // Saving an edit puts a new row in place of the old one: the id changes while the table still
    // counts 3. An id noted before the save no longer finds the product.
    EXPECT_NE(after.id, before.id);
    // With the id evened out, one comparison covers all the other fields.
    after.id = before.id;
    EXPECT_EQ(after, before);
    EXPECT_EQ(p.rows(QStringLiteral("food2")), 3);
}

TEST(ProductEditor, ClosingAfterChangesLeavesTheStoredProduct) {
    Products p;
    const Food before = p.page->products().at(p.row(QStringLiteral("Кефир")));
    p.page->editProduct(p.row(QStringLiteral("Кефир")));
    auto* editor = qobject_cast<ProductEditor*>(p.topDialog());
    ASSERT_NE(editor, nullptr);
    changeValue(p, editor, 0, QStringLiteral("Кефир 1%"));
    changeValue(p, editor, 6, QStringLiteral("1"));
    // The editor works on a copy of its own: the new name is in its entry, while the table still
    // has the old one.
    EXPECT_EQ(editor->entry().name, QStringLiteral("Кефир 1%"));
    p.press("closeButton");

    const QList<Food> own = p.session.stores.products.loadProducts(Table::Own);
    ASSERT_EQ(own.size(), 3);
    // The stored products come in name order, so «Кефир» is the first. The comparison includes the
    // id, which shows that the row was not written anew.
    EXPECT_EQ(own.first(), before);
}

TEST(ProductsPage, AWorkbookBecomesProductsAfterAsking) {
    Products p;
    const QString path = p.s.folder.file(QStringLiteral("list.xlsx"));
    Workbook::saveWorkbookFile(
        Workbook::writeListWorkbook({makeEat(QStringLiteral("Хлеб"), 50, 8, 1, 48, 240),
                                     makeEat(QStringLiteral("Вода"), 200, 0, 0, 0, 0),
                                     makeEat(QStringLiteral("Масло"), 10, 0.5, 82, 0.8, 748)}),
        path, 3);
    // An empty path stands for a chooser closed without a choice, and the second path names a file
    // that does not exist. An empty message in the table means that some text must appear,
    // whatever its wording.
    const struct {
        QString chosen;
        QString message;
    } refusals[] = {{QString(), QStringLiteral("В Excel нет продуктов!")},
                    {p.s.folder.file(QStringLiteral("missing.xlsx")), QString()}};
    for (const auto& refusal : refusals) {
        // The chooser gives the prepared path for as long as it is in scope, so it has to be made
        // before the page asks for a file.
        AnsweringChooser chooser(refusal.chosen);
        p.page->workbookToProducts();
        ASSERT_TRUE(waitForBackgroundWork(&p.window));
        EXPECT_EQ(p.topDialog(), nullptr);
        EXPECT_FALSE(p.message().isEmpty());
        if (!refusal.message.isEmpty()) {
            EXPECT_EQ(p.message(), refusal.message);
        }
        // Takes the message away, so the next round cannot pass on the text left by this one.
        StatusMessages::of(&p.window)->expireCurrent();
    }
    EXPECT_EQ(p.rows(QStringLiteral("food2")), 3);

    AnsweringChooser chooser(path);
    p.page->workbookToProducts();
    ASSERT_TRUE(waitForBackgroundWork(&p.window));
    auto* message = p.topDialog()->findChild<QLabel*>(QStringLiteral("dialogMessage"));
    ASSERT_NE(message, nullptr);
    // Water has no kcal: the reader drops it.
    EXPECT_EQ(message->text(), QStringLiteral("Вы действительно хотите добавить \n 2 продуктов из Excel ?"));
    p.press("yesButton");
    // The three from the fixture and the two that the reader kept.
    EXPECT_EQ(p.rows(QStringLiteral("food2")), 5);
    EXPECT_EQ(p.message(), QStringLiteral("Добавлено  2 продуктов \n из Excel."));
    EXPECT_NE(p.row(QStringLiteral("Масло")), -1);
}

namespace {

// Types `name` over the Name Dialog's text and presses «Сохранить»; the message line after, or
// "" when the dialog closed.
QString saveAs(Products& p, const QString& name) {
    // Tells three results apart: «<no dialog>» when there was none to type into, the dialog's
    // message when the name was refused, and an empty string when it was accepted.
    auto* dialog = qobject_cast<NameDialog*>(p.topDialog());
    if (!dialog)
        return QStringLiteral("<no dialog>");
    dialog->field()->selectAll();
    typeText(dialog->field(), name);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    // The dialog may be gone once it has closed, so its message is read only while one is still
    // open.
    return p.topDialog() ? dialog->message() : QString();
}

} // namespace

TEST(ProductsPage, ACopyNeedsANameFreeInTheTableShown) {
    Products p;
    // Qt gives the keyboard focus only to widgets of the active window, and the name is typed into
    // a field.
    QApplication::setActiveWindow(&p.window);
    const QString baseName = p.session.stores.products.loadProducts(Table::Base).first().name;
    p.page->copyProduct(p.row(QStringLiteral("Кефир")));
    auto* dialog = qobject_cast<NameDialog*>(p.topDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->field()->toPlainText(), QStringLiteral("Кефир"));

    // The name of another own product is refused and the dialog stays open, so the next saveAs
    // types into the same one.
    EXPECT_EQ(saveAs(p, QStringLiteral("Сыр твердый")),
              QStringLiteral("Такой продукт уже сущеструет,\nукажите другое название"));
    EXPECT_EQ(p.rows(QStringLiteral("food2")), 3);
    // A base product of that name is no obstacle: the copy goes to the user's own products.
    EXPECT_EQ(saveAs(p, baseName), QString());
    ASSERT_EQ(p.rows(QStringLiteral("food2")), 4);
    // The list shows a limited number of rows, so it is narrowed to the first word of the name
    // before the copy is looked for.
    p.page->filterField()->setText(baseName.section(QLatin1Char(' '), 0, 0));
    const int copied = p.row(baseName);
    ASSERT_NE(copied, -1);
    const Food copy = p.page->products()[copied];
    // The values are those of «Кефир», 53 kcal and 2.5 fat: only the name came from the base
    // product.
    EXPECT_EQ(copy.calo, 53);
    EXPECT_EQ(copy.fat, 2.5);
}

TEST(ProductsPage, TheShownProductsGoToAListWorkbookInNameOrder) {
    Products p;
    QApplication::setActiveWindow(&p.window);
    TestFolder documents;
    // This setting outlives the test, so it is put back at the end; otherwise later tests would
    // save into a folder that no longer exists.
    WorkbookExport::setDocumentsFolderForTests(documents.path());
    p.session.day.show(0);

    p.page->productsToWorkbook();
    auto* dialog = qobject_cast<NameDialog*>(p.topDialog());
    ASSERT_NE(dialog, nullptr);
    // Only the beginning of the suggested name is checked; the rest is left open.
    EXPECT_TRUE(dialog->field()->toPlainText().startsWith(QStringLiteral("MyFoods-")));
    EXPECT_EQ(saveAs(p, QStringLiteral("Мои")), QString());
    EXPECT_EQ(p.message(), QStringLiteral("Сохранено 3 продуктов!"));
    // The name was typed without an extension, and the file is expected with .xlsx added. Reading
    // it back checks the contents through the application's own reader.
    const Workbook::ReadResult read = Workbook::readWorkbookFile(documents.file(QStringLiteral("Мои.xlsx")));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    QStringList names;
    for (const Eat& entry : read.entries)
        names << entry.name;
    EXPECT_EQ(names, QStringList({QStringLiteral("Кефир"), QStringLiteral("Сыр плавленый"),
                                  QStringLiteral("Сыр твердый")}));
    EXPECT_EQ(read.entries[0].calo, 53);

    // Clears the message about the three products, so the one checked below has to come from the
    // second attempt.
    StatusMessages::of(&p.window)->expireCurrent();
    p.session.stores.products.deleteAllProducts(Table::Own);
    p.page->productsToWorkbook();
    // With no products to save, the page does not even ask for a name.
    EXPECT_EQ(p.topDialog(), nullptr);
    EXPECT_EQ(p.message(), QStringLiteral("Нечего сохранять!"));
    WorkbookExport::setDocumentsFolderForTests(QString());
}

// A workbook that cannot be written is told with the system's reason in Russian words, not the
// library's English, and the dialog stays for another try.
TEST(ProductsPage, AFailedSaveIsToldInRussianWords) {
    Products p;
    QApplication::setActiveWindow(&p.window);
    TestFolder documents;
    WorkbookExport::setDocumentsFolderForTests(documents.path());
    p.page->productsToWorkbook();
    ASSERT_NE(qobject_cast<NameDialog*>(p.topDialog()), nullptr);
    QString told;
    {
        // As a disk that fills up while the workbook is written: the dialog stays, with the
        // reason.
        const FileSizeLimit limit(1000);
        told = saveAs(p, QStringLiteral("Мои"));
    }
    // Put back before the checks, so a failing one cannot leave the setting behind.
    WorkbookExport::setDocumentsFolderForTests(QString());
    EXPECT_EQ(told, QStringLiteral("Не удалось создать книгу Excel: файл слишком велик."));
    // A save that breaks off midway must not leave a partly written workbook under the chosen
    // name.
    EXPECT_FALSE(QFile::exists(documents.file(QStringLiteral("Мои.xlsx"))));
}

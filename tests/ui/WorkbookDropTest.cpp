/*
 * Drops files and text on a real main window by sending it the drag events a desktop would, then
 * checks where the content ended up. DropWindow sets up the session, a workbook of three foods and
 * a file chooser that counts how often it is asked. Its drop sends the enter event, then the drop
 * event if the first was accepted, and normally waits for the background read to finish. Only
 * after that do the tests answer the dialogs that follow and look into the buffer or the stores.
 * Refusals with a message, silent refusals and drops on a text field are covered too.
 */
#include "ui/shell/WorkbookDrop.h"

#include "AnsweringChooser.h"
#include "HeldReads.h"
#include "NameDialogInput.h"
#include "TestSession.h"
#include "WorkWait.h"
#include "core/workbook/WorkbookLayouts.h"
#include "ui/catalogue/ProductsPage.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/kit/StatusMessages.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/SideMenu.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/WorkbookExport.h"

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <functional>
#include <gtest/gtest.h>

namespace {

const QString dropRefusal = QStringLiteral("Перетащите одну книгу Excel (.xlsx)");

// The program's window with a workbook of three foods beside it, to be dropped on it.
struct DropWindow {
    // The order of these members matters: the session reference needs the test session, and the
    // window needs both. Destruction runs in reverse, so the window goes before the session it
    // uses.
    TestSession s;
    AppSession& session = *s;
    TestFolder documents;
    AnsweringChooser chooser; // a drop must not ask it
    MainWindow window{session};
    QString workbook;

    DropWindow() {
        // This is a static setting and would outlast the object, so the destructor sets it again.
        WorkbookExport::setDocumentsFolderForTests(documents.path());
        window.loadDay();
        window.show();
        QApplication::setActiveWindow(&window);
        // The name counts: without its extension it is the name offered for a new ration.
        workbook = documents.file(QStringLiteral("Неделя.xlsx"));
        writeFile(workbook,
                  Workbook::writePlanWorkbook({makeEat(QStringLiteral("Овсянка"), 200, 3, 4, 14, 102, 0),
                                               makeEat(QStringLiteral("Борщ"), 300, 3, 2, 5, 52, 2),
                                               makeEat(QStringLiteral("Арбуз"), 400, 0.6, 0.1, 5.8, 27, 4)}));
    }
    ~DropWindow() { WorkbookExport::setDocumentsFolderForTests(QString()); }

    HomeScreen& home() { return *window.homeScreen(); }
    // Drags `mime` onto `target` (the window unless given) and drops it there, as the desktop
    // does; then waits for a read it started. Whether the drop was taken.
    bool drop(const QMimeData& mime, QWidget* target = nullptr, bool wait = true,
              Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QWidget* onto = target ? target : &window;
        const QPointF at = QRectF(onto->rect()).center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, keys);
        QApplication::sendEvent(onto, &enter);
        // A refused enter event ends the drag, as on a desktop, where no drop follows.
        // m_lastAction then keeps the value of an earlier drop, so it says something only after a
        // drop event was sent.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, keys);
        QApplication::sendEvent(onto, &dropped);
        if (wait) {
            EXPECT_TRUE(waitForBackgroundWork(&window));
        }
        // Read after the event was handled, because the receiver may have changed the proposed
        // action.
        m_lastAction = dropped.dropAction();
        return dropped.isAccepted();
    }
    // Files are dragged with Shift held, which proposes moving them.
    bool drop(const QList<QUrl>& urls, QWidget* target = nullptr, bool wait = true) {
        QMimeData mime;
        mime.setUrls(urls);
        // Shift makes the move the proposed action, so a copy reported afterwards must have been
        // chosen by the receiver. A drop source may delete a file it believes was moved; a refused
        // drop has no action to check.
        const bool taken = drop(mime, target, wait, Qt::ShiftModifier);
        EXPECT_TRUE(!taken || m_lastAction == Qt::CopyAction) << "a file is copied, never moved away";
        return taken;
    }
    Qt::DropAction m_lastAction = Qt::IgnoreAction;
    bool dropWorkbook() { return drop({QUrl::fromLocalFile(workbook)}); }

    // The dialog opened last, or null when none is open.
    ModalOverlay* topDialog() {
        const QList<ModalOverlay*> open = ModalOverlay::openOverlays(&window);
        return open.isEmpty() ? nullptr : open.last();
    }
    void press(const char* button) {
        ModalOverlay* dialog = topDialog();
        // A failed assertion leaves only this method, and the calling test goes on.
        ASSERT_NE(dialog, nullptr) << button;
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    QString message() { return StatusMessages::of(&window)->currentText(); }
};

// Kept in sorted order, because it is compared with lists that went through sorted().
const QStringList threeFoods = {QStringLiteral("Арбуз"), QStringLiteral("Борщ"), QStringLiteral("Овсянка")};

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// Keeps only the three foods of the workbook, so other products in the table do not disturb the
// comparison.
QStringList productNames(const QList<Food>& foods) {
    QStringList list;
    for (const Food& food : foods) {
        if (threeFoods.contains(food.name))
            list << food.name;
    }
    return sorted(list);
}

} // namespace

TEST(WorkbookDrop, AWorkbookGoesWhereTheTabsItemReadsOne) {
    const struct {
        int tab;
        const char* what;
        // Answers what the tab asks after the read; the names of the foods it made.
        std::function<QStringList(DropWindow&)> made;
    } tabs[] = {
        {0, "«План» reads no workbook into the day: the Buffer's item",
         [](DropWindow& w) { return sorted(names(w.session.buffer.entries())); }},
        {2, "«Обмен»: «Дбавить из Excel»",
         [](DropWindow& w) { return sorted(names(w.session.buffer.entries())); }},
        {1, "«Рационы»: «Создать рацион из Excel», offered the file's name",
         [](DropWindow& w) {
             NameDialog* dialog = openNameDialog(&w.window);
             EXPECT_TRUE(dialog && dialog->text() == QStringLiteral("Неделя"));
             EXPECT_EQ(submitName(&w.window, QStringLiteral("Неделя")), QString());
             const QList<TemplateName> rations = w.session.stores.rations.loadRations();
             // Any number of rations but one gives an empty list, which then fails against the
             // three foods.
             return rations.size() == 1 ? sorted(names(w.session.stores.rations.loadEntries(rations[0].id)))
                                        : QStringList();
         }},
        {3, "«Рецепты»: «Создать рецепт из Excel»",
         [](DropWindow& w) {
             NameDialog* dialog = openNameDialog(&w.window);
             // Unlike a ration, a recipe is not offered the file's name but one starting with
             // «recipes-», so the test enters its own and finds the recipe by it.
             EXPECT_TRUE(dialog && dialog->text().startsWith(QStringLiteral("recipes-")));
             EXPECT_EQ(submitName(&w.window, QStringLiteral("Из книги")), QString());
             for (const Name4& recipe : w.session.stores.recipes.loadRecipes()) {
                 if (recipe.name == QStringLiteral("Из книги"))
                     return sorted(names(w.session.stores.recipes.loadEntries(recipe.id.value_or(0))));
             }
             return QStringList();
         }},
        {4, "«Продукты»: «Excel в Продукты», into the table shown",
         [](DropWindow& w) {
             auto* message =
                 w.topDialog() ? w.topDialog()->findChild<QLabel*>(QStringLiteral("dialogMessage")) : nullptr;
             EXPECT_TRUE(message &&
                         message->text() ==
                             QStringLiteral("Вы действительно хотите добавить \n 3 продуктов из Excel ?"));
             ProductStore& products = w.session.stores.products;
             // Counted before the question is answered, so that the check after «yes» shows the
             // foods went to the Own table and left Base as it was.
             const qsizetype base = products.loadProducts(ProductStore::Table::Base).size();
             w.press("yesButton");
             EXPECT_EQ(products.loadProducts(ProductStore::Table::Base).size(), base)
                 << "not the table hidden";
             return productNames(products.loadProducts(ProductStore::Table::Own));
         }},
    };
    for (const auto& t : tabs) {
        // A new window and session for each tab: foods read for one tab must not be counted for
        // the next.
        DropWindow w;
        w.home().showTab(t.tab);
        // Switches to the Own table, the one in which the foods are looked for afterwards.
        if (t.tab == 4)
            qobject_cast<ProductsPage*>(w.home().page(4))->chooseTable(false);
        EXPECT_TRUE(w.dropWorkbook()) << t.what;
        EXPECT_EQ(t.made(w), threeFoods) << t.what;
        // A drop does not change the tab. Even on «План», where the foods go to the Buffer, tab 0
        // stays shown.
        EXPECT_EQ(w.home().currentTab(), t.tab) << t.what;
        // The drop answered the open-file dialog, and the next choice is the user's again.
        EXPECT_EQ(w.chooser.asked, 0) << t.what;
        EXPECT_EQ(&FileChooser::current(), &w.chooser) << t.what;
    }
}

TEST(WorkbookDrop, AnythingButOneWorkbookIsRefusedAndAWorkbookIsCheckedAsAChosenOne) {
    DropWindow w;
    w.home().showTab(2);
    const QString notes = w.documents.file(QStringLiteral("заметки.txt"));
    writeFile(notes, "no workbook");
    const QString fake = w.documents.file(QStringLiteral("старая.xlsx"));
    // The content starts with PK, as a zip archive does, but is no archive. The file's name passes
    // the first check, so the failure has to come from reading it.
    writeFile(fake, "PK but not really");
    const struct {
        const char* what;
        QList<QUrl> urls;
        QString told;
    } drops[] = {
        {"two workbooks", {QUrl::fromLocalFile(w.workbook), QUrl::fromLocalFile(w.workbook)}, dropRefusal},
        {"a file of another kind", {QUrl::fromLocalFile(notes)}, dropRefusal},
        {"an address on the web", {QUrl(QStringLiteral("https://example.org/list.xlsx"))}, dropRefusal},
        {"a file named as a workbook that is none",
         {QUrl::fromLocalFile(fake)},
         QStringLiteral("старая.xlsx")},
    };
    for (const auto& d : drops) {
        // The drop counts as taken although nothing is imported: the window accepts it in order to
        // tell the user why. The message for the false workbook need only contain the file's name.
        EXPECT_TRUE(w.drop(d.urls)) << d.what;
        EXPECT_TRUE(w.message().contains(d.told)) << d.what << ": " << w.message().toStdString();
        EXPECT_TRUE(w.session.buffer.isEmpty()) << d.what;
        EXPECT_EQ(w.topDialog(), nullptr) << d.what;
        // Removes the message, so that the next case cannot pass on the text left by this one.
        StatusMessages::of(&w.window)->expireCurrent();
    }
}

TEST(WorkbookDrop, NothingIsTakenWhileSomethingIsOpenOverTheWindow) {
    DropWindow w;
    w.home().showTab(2);
    const struct {
        const char* what;
        std::function<void(DropWindow&)> open;
        std::function<void(DropWindow&)> close;
    } overs[] = {
        {"the side menu", [](DropWindow& win) { win.home().sideMenu()->open(); },
         [](DropWindow& win) { win.home().sideMenu()->close(); }},
        {"a question",
         [](DropWindow& win) {
             QuestionDialog::ask(&win.window, QStringLiteral("?"), QStringLiteral("?"), [](bool) {});
         },
         [](DropWindow& win) { win.press("noButton"); }},
    };
    for (const auto& o : overs) {
        o.open(w);
        EXPECT_FALSE(w.dropWorkbook()) << o.what;
        // Here the refusal is silent, unlike that of a wrong file: the drop is not accepted and no
        // message appears.
        EXPECT_EQ(w.message(), QString()) << o.what;
        EXPECT_TRUE(w.session.buffer.isEmpty()) << o.what;
        o.close(w);
    }

    // Nor while a workbook is being read: the first drop alone is read.
    HeldReads held;
    // Sent without waiting, since the read is held until release() and cannot finish before it.
    EXPECT_TRUE(w.drop({QUrl::fromLocalFile(w.workbook)}, nullptr, false));
    // The second drop must come while the first read is really under way, so the test waits until
    // the read has reached the hold.
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.reached(); }));
    EXPECT_FALSE(w.drop({QUrl::fromLocalFile(w.workbook)}, nullptr, false));
    held.release();
    ASSERT_TRUE(waitForBackgroundWork(&w.window));
    // Three entries and not six: the drop made during the read added nothing, not even later.
    EXPECT_EQ(w.session.buffer.entries().size(), 3);

    // Free again, the window takes a drop.
    EXPECT_TRUE(w.dropWorkbook());
    // The same workbook is added a second time, 3 + 3 = 6: equal foods are appended, not merged.
    EXPECT_EQ(w.session.buffer.entries().size(), 6);
}

TEST(WorkbookDrop, AFieldTakesDroppedTextButNotAFile) {
    DropWindow w;
    w.home().showTab(4);
    RuleLineEdit* field = qobject_cast<ProductsPage*>(w.home().page(4))->filterField();
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(w.workbook)});
    // The file also carries its address as text, which a text field could insert. The field must
    // stay empty and the drop must reach the products page as a workbook.
    file.setText(QUrl::fromLocalFile(w.workbook).toString());
    EXPECT_TRUE(w.drop(file, field));
    EXPECT_EQ(field->text(), QString());
    EXPECT_NE(w.topDialog(), nullptr) << "the products ask before adding";
    // Answered before the next drop, because an open question would make the window refuse it.
    w.press("noButton");

    QMimeData text;
    text.setText(QStringLiteral("сыр"));
    // Plain text starts no read and no question; it simply lands in the field.
    EXPECT_TRUE(w.drop(text, field));
    EXPECT_EQ(field->text(), QStringLiteral("сыр"));
    EXPECT_EQ(w.topDialog(), nullptr);
}

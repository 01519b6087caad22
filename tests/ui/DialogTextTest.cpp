// The questions of the program, opened where a user meets them, in the window at its size: each
// shows the whole of its text, and Enter as it opens changes nothing.

#include "AnsweringChooser.h"
#include "DiaryWindow.h"
#include "WorkWait.h"
#include "core/backup/DatabaseBackup.h"
#include "core/store/SqlAccess.h"
#include "ui/backup/BackupActions.h"
#include "ui/buffer/BufferMenu.h"
#include "ui/buffer/BufferTabPage.h"
#include "ui/catalogue/ProductsPage.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/kit/NameDialog.h"
#include "ui/nutrition/MealGroupView.h"
#include "ui/rations/RationsListPage.h"
#include "ui/recipes/RecipesListPage.h"
#include "ui/shell/HomeScreen.h"
#include "ui/widgets/WorkbookExport.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

// Names long enough to need several lines in a dialog 350 pixels wide.
const char* const longProduct = "Творог обезжиренный рассыпчатый с изюмом, курагой и мёдом";
// The food weighs 250 g and sits in slot 2; the entry question has to show both this name and that
// weight.
const char* const longEntry = "Каша овсяная на молоке с маслом сливочным и ягодами черники";
const char* const longRation = "Рацион на разгрузочный день после праздничных выходных";
const char* const longRecipe = "Запеканка творожная с манкой, изюмом и сметанной заливкой";

// A diary window filled so that each question has something to ask about: an entry, a product, a
// ration and a recipe with long names, a calorie limit and one food in the buffer.
struct DialogTextApp : DiaryWindow {
    TestFolder files;

    DialogTextApp() : DiaryWindow({makeEat(str(longEntry), 250, 3, 1, 4, 40, 2)}) {
        // The texts are judged at the size the program opens with; another size would give the
        // dialogs other room.
        EXPECT_EQ(window.size(), MainWindow::initialWindowSize);
        Profile profile = session.profile.get();
        profile.autoCalo = 0;
        // The calorie fit question quotes this limit, so its expected text further down contains
        // 1500.
        profile.limitCalo = 1500;
        session.stores.profile.saveProfile(profile);
        session.profile.load();
        // The weight of 30 g is what the end of the test compares with, to see that no calorie fit
        // took place.
        session.buffer.setEntries({makeEat(QStringLiteral("Сыр"), 30, 25, 30, 0, 370)});
        TemplateName ration;
        ration.name = str(longRation);
        session.stores.rations.createRation(ration, {});
        Name4 recipe;
        recipe.name = str(longRecipe);
        session.stores.recipes.createRecipe(recipe, {});
        session.stores.products.insertProductsInChunks(ProductStore::Table::Own,
                                                       {makeEat(str(longProduct), 100, 18, 2, 20, 170)});
    }
    // Shows the tab and returns its page as the type asked for. The cast gives null when the tab
    // holds another type, and callers use the result unchecked, so index and Page must belong
    // together: 0 is the diary, 1 rations, 2 the buffer, 3 recipes and 4 products.
    template <typename Page>
    Page* tab(int index) {
        window.homeScreen()->showTab(index);
        return qobject_cast<Page*>(window.homeScreen()->page(index));
    }
    // «Мои продукты», where the long name is.
    ProductsPage* ownProducts() {
        auto* page = tab<ProductsPage>(4);
        page->chooseTable(false);
        return page;
    }
    // A table name cannot be a bound value in SQL, so it is joined into the text; pass only fixed
    // names. A count gives one row even for an empty table, so first() is valid.
    int rows(const char* table) {
        return Sql::rawQuery(session.database.connection(),
                             QStringLiteral("select count(*) as n from ") + QString::fromLatin1(table))
            .first()
            .value(QStringLiteral("n"))
            .toInt();
    }
    // The overlay opened last, or null when none is open. The test relies on both: a question over
    // the name dialog is the one examined, and null ends the closing loop.
    ModalOverlay* top() {
        const QList<ModalOverlay*> open = ModalOverlay::openOverlays(&window);
        return open.isEmpty() ? nullptr : open.last();
    }
};

// Index of the first product with this name in the list the page shows now, or -1. The index is
// valid only until that list changes.
int productRow(ProductsPage* page, const QString& name) {
    const QList<Food> products = page->products();
    for (int i = 0; i < products.size(); ++i) {
        if (products[i].name == name)
            return i;
    }
    return -1;
}

// Runs a menu item by its exact text without showing the menu. An unknown text is reported as a
// failure here, which explains why no dialog opened afterwards.
void trigger(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            action->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no item " << text.toStdString();
}

// Every label of the dialog is as tall as its text needs at its width, and lies inside the card.
void expectWholeTexts(ModalOverlay* dialog, const char* what) {
    // Applies layouts still waiting, so the sizes measured below are the ones the user would see.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QWidget* card = dialog->card();
    const QRect cardArea = card->rect();
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        // Hidden and empty labels show nothing that could be cut, and a hidden one may never have
        // been laid out.
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const std::string name = std::string(what) + " / " + label->objectName().toStdString() + ": " +
                                 label->text().toStdString();
        const QRect inside = label->contentsRect();
        // The wrapped text may come out larger than the rectangle it is given: taller when it
        // needs more lines, wider when a single word does not fit. Either means that text is cut
        // off.
        const QRect needed = label->fontMetrics().boundingRect(
            inside, static_cast<int>(label->alignment()) | Qt::TextWordWrap, label->text());
        EXPECT_LE(needed.height(), inside.height()) << name;
        EXPECT_LE(needed.width(), inside.width()) << name;
        if (label->hasHeightForWidth()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << name;
        }
        // Label positions are relative to their parents, so they are mapped to the card before the
        // two areas are compared.
        const QRect shown(label->mapTo(card, QPoint(0, 0)), label->size());
        EXPECT_TRUE(cardArea.contains(shown)) << name << " lies outside its card";
    }
}

// The picture takes the name of the case, such as restore.png, and shows the dialog together with
// the window under it.
void saveShot(QWidget* window, const char* what) {
    // With PELMORA_SHOTS set to a folder, the window is kept there as a picture to look at.
    const QString folder = qEnvironmentVariable("PELMORA_SHOTS");
    if (!folder.isEmpty())
        window->grab().save(QDir(folder).filePath(QString::fromLatin1(what) + QStringLiteral(".png")));
}

} // namespace

TEST(DialogTexts, EveryQuestionShowsItsWholeTextAndEnterChangesNothing) {
    DialogTextApp app;
    TestFolder documents;
    // Exports go to a temporary folder, so the file that must not be replaced is one the test made
    // itself.
    WorkbookExport::setDocumentsFolderForTests(documents.path());
    // A real backup is written first, because the restore case checks the chosen file before it
    // asks anything.
    const QString backup = app.files.file(QStringLiteral("pelmora-backup.db"));
    ASSERT_TRUE(DatabaseBackup::write(app.session.database.connection(), backup).ok);
    AnsweringChooser chooser(backup);
    const QString existing = str("Список продуктов на неделю для всей семьи");
    // A file with the suggested name already exists, so saving under that name has to ask about
    // replacing it. Its content is compared at the end.
    writeFile(documents.file(existing + QStringLiteral(".xlsx")), "the user's own file");

    // Each case opens one question the way the user reaches it and lists fragments its message
    // must contain. The functions capture the local variables by reference and run only inside
    // this test.
    const struct {
        const char* what;
        std::function<void()> open;
        QStringList shown; // parts of the message a user must see
    } dialogs[] = {
        {"product-delete",
         [&] {
             // The row is searched for by name, so the case does not depend on how the products
             // are sorted.
             ProductsPage* page = app.ownProducts();
             page->deleteProduct(productRow(page, str(longProduct)));
         },
         {str("Вы действительно хотите удалить"), str(longProduct)}},
        {"products-delete-all", [&] { app.ownProducts()->deleteAll(); }, {str("все продукты?")}},
        {"entry-delete",
         [&] {
             app.window.homeScreen()->showTab(0);
             // Group 2 is the slot the fixture put its only entry in, so the first "entryEnd"
             // found there belongs to that entry.
             MealGroupView* lunch = app.window.findChild<DayDiaryBody*>()->groupViews().at(2);
             QTest::mouseClick(lunch->findChild<QWidget*>(QStringLiteral("entryEnd")), Qt::LeftButton);
         },
         {str(longEntry), str("250 г.")}},
        {"ration-delete", [&] { app.tab<RationsListPage>(1)->deleteRow(0); }, {str(longRation)}},
        {"recipe-delete",
         [&] {
             QMenu menu;
             app.tab<RecipesListPage>(3)->buildRowMenu(&menu, 0);
             trigger(menu, str("Удалить"));
         },
         {str(longRecipe)}},
        {"restore",
         [&] {
             // The assertion below leaves only this function when it fails; the test itself then
             // goes on to check that a dialog is open.
             BackupActions::restoreDatabase(&app.window, app.session);
             // The file is checked, on a thread of its own, before the question.
             ASSERT_TRUE(waitForBackgroundWork(&app.window));
         },
         {str("pelmora-backup.db"), str("Текущая база будет сохранена рядом под именем с датой.")}},
        {"calorie-fit",
         [&] { BufferMenu::askCalorieFit(app.session, *app.tab<BufferTabPage>(2)); },
         {str("Изменить вес продуктов"), str("лимиту калорий ( 1500 )?")}},
        {"file-exists",
         [&] {
             // Two dialogs in a row: saving the unchanged name opens the question above the name
             // dialog.
             NameDialog* name = WorkbookExport::ask(
                 &app.window, str("Экспорт"), str("Наименование Excel файла без расширения:"), existing,
                 WorkbookExport::Layout::List, app.session.buffer.entries());
             QTest::mouseClick(name->saveButton(), Qt::LeftButton);
         },
         {existing + QStringLiteral(".xlsx"), str("Заменить его?")}},
    };
    const char* const tables[] = {"eat", "food2", "name2", "name4"};
    // Counted after the fixture has filled the tables and before the first question, in the order
    // of the table list, so that index i means the same table in both.
    QList<int> rowsBefore;
    for (const char* table : tables)
        rowsBefore << app.rows(table);
    for (const auto& d : dialogs) {
        d.open();
        ModalOverlay* dialog = app.top();
        ASSERT_NE(dialog, nullptr) << d.what;
        auto* message = dialog->findChild<QLabel*>(QStringLiteral("dialogMessage"));
        ASSERT_NE(message, nullptr) << d.what;
        for (const QString& part : d.shown) {
            EXPECT_TRUE(message->text().contains(part))
                << d.what << ": " << message->text().toStdString() << " lacks " << part.toStdString();
        }
        expectWholeTexts(dialog, d.what);
        saveShot(&app.window, d.what);

        // A screen reader meets a dialog named by its title.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(dialog);
        EXPECT_EQ(face->role(), QAccessible::Dialog) << d.what;
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << d.what;

        // The key goes to the widget that has the focus on opening, as a user's would, not to a
        // button picked by the test. This is what proves which answer is the default.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(1);
        // Closes what Enter left open, such as a name dialog under its question, so the next case
        // starts with none. The loop ends only because a closed overlay leaves the list of open
        // ones.
        while (ModalOverlay* open = app.top())
            open->close();
    }
    WorkbookExport::setDocumentsFolderForTests(QString());
    // Enter as a question opens answers «Нет»: nothing deleted, restored, fitted or replaced.
    for (int i = 0; i < rowsBefore.size(); ++i)
        EXPECT_EQ(app.rows(tables[i]), rowsBefore[i]) << tables[i];
    // A restore keeps the current database under such a name, so no match means that none was
    // carried out.
    EXPECT_TRUE(
        QDir(app.session.database.folder()).entryList({QStringLiteral("b4-before-restore-*.db")}).isEmpty());
    EXPECT_EQ(app.session.buffer.entries().first().weight, 30) << "no Calorie Fit";
    EXPECT_EQ(readFile(documents.file(existing + QStringLiteral(".xlsx"))),
              QByteArray("the user's own file"));
}

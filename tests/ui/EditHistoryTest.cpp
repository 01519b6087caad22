// The history of the changes made in the window, through the real session, window and file:
// each change taken back and made again, the screen on show following; its depth; what it refuses;
// the message bar's «Отменить»; a restore; the keys.

#include "AnsweringChooser.h"
#include "MenuTaps.h"
#include "TestSession.h"
#include "TestSupport.h"
#include "TypeText.h"
#include "WorkWait.h"
#include "core/buffer/BufferOperations.h"
#include "core/rations/RationOperations.h"
#include "core/recipes/RecipeOperations.h"
#include "core/store/SqlAccess.h"
#include "core/store/TableNames.h"
#include "core/workbook/WorkbookLayouts.h"
#include "ui/buffer/BufferMenu.h"
#include "ui/buffer/BufferTabPage.h"
#include "ui/catalogue/ProductsPage.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/diary/DayMenu.h"
#include "ui/diary/NoteField.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/kit/ConfirmDialog.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/kit/StatusMessages.h"
#include "ui/nutrition/EntryListBody.h"
#include "ui/profile/ProfileScreen.h"
#include "ui/rations/RationDetailBody.h"
#include "ui/rations/RationDetailPage.h"
#include "ui/rations/RationsListPage.h"
#include "ui/recipes/RecipeDetailBody.h"
#include "ui/recipes/RecipeDetailPage.h"
#include "ui/recipes/RecipesListPage.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/SideMenu.h"
#include "ui/shell/UndoActions.h"
#include "ui/state/AppSession.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <SQLiteCpp/Database.h>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The day on show in the tests below. Cases that write to neighbouring days still include this
// one, or the Plan page would have nothing new to show.
constexpr std::int64_t shownDay = 19800;

// The owner goes into the entry's day field: a day number for the diary, the recipe's id for an
// ingredient, and 0 elsewhere. Nutrition is the same for each entry, so entries differ by name,
// weight and slot.
Eat entryOf(const QString& name, double weight, int slot, std::int64_t owner = 0) {
    Eat entry = makeEat(name, weight, 4, 3, 20, 120, slot);
    entry.day = owner;
    return entry;
}

// Ids and nutrition are left out, as these lines stand for what the user sees. Whether a row came
// back with its own id is checked by data().
QString lineOf(const Eat& entry) {
    return QStringLiteral("%1 %2 г, приём %3").arg(entry.name).arg(entry.weight).arg(entry.clock);
}

QStringList linesOf(const QList<Eat>& entries) {
    QStringList lines;
    for (const Eat& entry : entries)
        lines.append(lineOf(entry));
    return lines;
}

// The program's window over a diary with a little of everything: a day of two meals, two rations,
// a recipe, two products of the user's own, a Buffer of two entries and a calorie limit.
struct HistoryWindow {
    // The window is built on the session and the session lives in s, so the order of these three
    // must stay as it is.
    TestSession s;
    AppSession& session = *s;
    MainWindow window{session};
    std::int64_t rationId = 0;
    std::int64_t otherRationId = 0;
    std::int64_t recipeId = 0;

    HistoryWindow() {
        // The entries below are saved for this same day, and loadDay() further down then has them
        // to show.
        session.day.show(shownDay);
        session.state.setFullView(true);
        // All five slots start open, so a case that moves an entry to slot 4 does not begin with
        // that slot folded.
        session.state.collapsedSlots = {false, false, false, false, false};
        for (const Eat& entry : {entryOf(QStringLiteral("Овсянка"), 200, 0, shownDay),
                                 entryOf(QStringLiteral("Борщ"), 300, 2, shownDay)})
            session.stores.day.saveEntry(entry);
        // The set-up writes to the stores directly and leaves no step behind; the tests rely on
        // that when they count exactly one after a change. This ration has two entries, so putting
        // it on three days adds 2 × 3 = 6.
        rationId = Rations::create(
                       session.stores.rations, QStringLiteral("Будни"),
                       {entryOf(QStringLiteral("Творог"), 150, 0), entryOf(QStringLiteral("Рыба"), 200, 4)})
                       .id;
        otherRationId = Rations::create(session.stores.rations, QStringLiteral("Пост"),
                                        {entryOf(QStringLiteral("Гречка"), 250, 2)})
                            .id;
        // The ingredients weigh 300 + 20 = 320 g and the cooked dish 300 g. The two differ, as
        // they do in a real kitchen, and the cooked-weight case then goes from 300 to 250.
        recipeId = Recipes::create(
                       session.stores.recipes, QStringLiteral("Салат"),
                       {entryOf(QStringLiteral("Свёкла"), 300, 0), entryOf(QStringLiteral("Масло"), 20, 0)},
                       QStringLiteral("Нарезать"), 300)
                       .id;
        // Кефир has to stay the first of the two: kefir() takes the first row of the list, and the
        // delete of row 0 expects its name in the message.
        session.stores.products.insertProducts(
            ProductStore::Table::Own,
            {{0, QStringLiteral("Кефир"), 3, 2.5, 4, 53}, {0, QStringLiteral("Сырок"), 8, 20, 30, 340}});
        session.profile.load();
        Profile limited = session.profile.get();
        limited.autoCalo = 0;
        // The number shows up again in the label of the Calorie Fit menu item, which a test below
        // looks up by its whole text. A new limit here needs the same change there.
        limited.limitCalo = 1800;
        session.profile.store(limited);
        window.loadDay();
        // After the start, which takes up the Buffer kept by the last run (none here).
        session.buffer.setEntries(
            {entryOf(QStringLiteral("Яблоко"), 150, 1), entryOf(QStringLiteral("Хлеб"), 50, 2)});
        window.show();
        window.activateWindow();
        // Key presses and focus need an active window, so the constructor waits for it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    EditHistory& history() { return session.history; }
    // These helpers read the store afresh on each call, so their rows carry the stored ids and
    // current values. They dereference without a check: the recipe, the ration and a first product
    // must still exist when they are called.
    Name4 recipe() { return *session.stores.recipes.loadRecipe(recipeId); }
    TemplateName ration() { return *session.stores.rations.loadRation(rationId); }
    QList<Eat> day() { return session.stores.day.loadDayEntries(shownDay).entries; }
    Food kefir() { return session.stores.products.loadProducts(ProductStore::Table::Own).first(); }

    // Every row of the nine tables with its id and each value's type, and the Buffer.
    QStringList data() {
        QStringList lines;
        for (const QString& table : TableNames::all()) {
            // Ordered by rowid so that two snapshots of equal tables compare equal line by line,
            // whatever order SQLite would otherwise return the rows in.
            for (const RowMap& row :
                 Sql::rawQuery(session.database.connection(),
                               QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table))) {
                QString line = table;
                // The type name stands beside the value because a step must bring back the stored
                // type too: an integer 0 and a real 0 would print alike without it. Seventeen
                // significant digits are enough to tell any two doubles apart, so a weight that
                // came back slightly off shows.
                for (const auto& [column, value] : row.columns())
                    line += QStringLiteral(" %1=%2:%3")
                                .arg(column, QString::fromLatin1(value.typeName()),
                                     value.typeId() == QMetaType::Double
                                         ? QString::number(value.toDouble(), 'g', 17)
                                         : value.toString());
                lines.append(line);
            }
        }
        // The Buffer lives in the session, outside these tables, and so is added by hand. The sort
        // works on a local list, so taking a snapshot does not reorder the Buffer itself.
        QList<Eat> buffer = session.buffer.entries();
        Buffer::sortBuffer(buffer);
        for (const Eat& entry : buffer)
            lines.append(QStringLiteral("buffer ") + entry.toString());
        return lines;
    }

    // The cast is not checked, so index and type must agree: 0 is the Plan page, 1 the rations, 2
    // the Buffer, 3 the recipes, 4 the products. The tab is brought to the front first, because
    // these helpers are about the page on show.
    template <typename Page>
    Page* tab(int index) {
        window.homeScreen()->showTab(index);
        return static_cast<Page*>(window.homeScreen()->page(index));
    }
    StatusMessages* bars() { return StatusMessages::of(&window); }

    // What the screens show.
    QStringList dayShown() {
        DayDiaryBody* body = tab<PlanTabPage>(0)->body();
        QStringList shown = linesOf(body->dayEntries().entries());
        // Weight and note are added to the entries, as a change of either would leave the list of
        // entries alone and the case would see no difference.
        shown.append(body->findChild<QLabel*>(QStringLiteral("weightValue"))->text());
        shown.append(body->findChild<NoteField*>()->text());
        return shown;
    }
    // Taken from the model behind the list on the page, not from session.buffer, so a page that
    // failed to follow a change is caught.
    QStringList bufferShown() { return linesOf(tab<BufferTabPage>(2)->body()->model().entries()); }
    QStringList itemsShown(ItemListPage* page) {
        QStringList shown;
        for (const ItemListPage::Item& item : page->items())
            shown.append(item.name + QStringLiteral(" ") + item.value);
        return shown;
    }
    QStringList rationsShown() { return itemsShown(tab<RationsListPage>(1)); }
    QStringList recipesShown() { return itemsShown(tab<RecipesListPage>(3)); }
    QStringList productsShown() {
        auto* page = tab<ProductsPage>(4);
        // False chooses the user's own products, the table the cases change.
        page->chooseTable(false);
        QStringList shown;
        // Just the name and the calories are compared, so a case that edits a product has to
        // change one of the two to be seen.
        for (const Food& food : page->products())
            shown.append(food.name + QStringLiteral(" ") + QString::number(food.calo));
        return shown;
    }
    // A ration's, a recipe's and the profile's page stay open over the window once asked for.
    RationDetailPage* rationPage = nullptr;
    // Both detail pages and the profile are opened on the first call and kept. Later calls read
    // the same page, which shows whether it followed the undo; a page opened anew would simply
    // load the current data and prove nothing.
    RecipeDetailPage* recipePage = nullptr;
    ProfileScreen* profilePage = nullptr;
    QStringList rationShown() {
        if (!rationPage)
            rationPage = RationDetailPage::open(window.homeScreen(), session, ration());
        return linesOf(rationPage->body()->model().entries());
    }
    QStringList recipeShown() {
        if (!recipePage)
            recipePage = RecipeDetailPage::open(window.homeScreen(), session, recipe());
        QStringList shown = linesOf(recipePage->body()->model().entries());
        // The header comes from the page's own copy of the recipe, which has to follow as well as
        // the list of ingredients.
        const Name4& header = recipePage->recipe();
        shown.append(QStringLiteral("%1, %2 г, %3, %4 ккал")
                         .arg(header.name)
                         .arg(header.weight)
                         .arg(header.desc)
                         .arg(header.calo));
        return shown;
    }
    QStringList profileShown() {
        if (!profilePage)
            profilePage = ProfileScreen::open(window.homeScreen(), session);
        QStringList shown;
        // The profile is read through its labels: those whose object name ends in "Value" are put
        // down with their text, so a new label named that way joins the comparison by itself.
        for (const QLabel* label : profilePage->findChildren<QLabel*>()) {
            if (label->objectName().endsWith(QStringLiteral("Value")))
                shown.append(label->objectName() + QStringLiteral(" ") + label->text());
        }
        return shown;
    }
};

using Shown = QStringList (HistoryWindow::*)();

} // namespace

TEST(EditHistory, EveryChangeIsTakenBackAndMadeAgainWithTheScreenFollowing) {
    const struct {
        // A case names a change and the helper that reads the screen it should show on. The change
        // makes exactly one step and must alter both the data and that screen, or the loop below
        // fails it.
        const char* what;
        Shown shown;
        std::function<void(HistoryWindow&)> change;
    } cases[] = {
        // The day.
        {"an entry added", &HistoryWindow::dayShown,
         [](HistoryWindow& w) {
             // The braces give the list the entry belongs to, its owner, the slot and a title. For
             // the day the owner is the day number, for a ration or recipe its id, for the Buffer
             // 0.
             w.session.saveEntry({ListMode::Day, shownDay, 1, QStringLiteral("Добавить")},
                                 entryOf(QStringLiteral("Кефир"), 200, 1, shownDay));
         }},
        {"an entry edited and moved to another slot", &HistoryWindow::dayShown,
         [](HistoryWindow& w) {
             // Starts from the stored entry, so it keeps its id and the save changes that row: 200
             // g in slot 0 becomes 250 g in slot 4.
             Eat moved = w.day().first();
             moved.weight = 250;
             moved.clock = 4;
             w.session.saveEntry({ListMode::Day, shownDay, 0, QStringLiteral("Изменить")}, moved);
         }},
        {"an entry deleted", &HistoryWindow::dayShown,
         [](HistoryWindow& w) { w.session.deleteEntry(ListMode::Day, *w.day().last().id); }},
        {"marked entries deleted", &HistoryWindow::dayShown,
         [](HistoryWindow& w) { EXPECT_EQ(w.session.deleteEntries(ListMode::Day, w.day()), 2); }},
        {"the day emptied", &HistoryWindow::dayShown,
         [](HistoryWindow& w) { EXPECT_EQ(w.session.deleteDayEntries(shownDay), 2); }},
        {"the Buffer into the day", &HistoryWindow::dayShown,
         [](HistoryWindow& w) { w.session.insertIntoDay(); }},
        {"a ration on three days", &HistoryWindow::dayShown,
         [](HistoryWindow& w) { EXPECT_EQ(w.session.addRationToDays(w.rationId, shownDay - 1, 3), 6); }},
        {"the day's weight", &HistoryWindow::dayShown, [](HistoryWindow& w) { w.session.setWeight(72.5); }},
        {"the day's note", &HistoryWindow::dayShown,
         [](HistoryWindow& w) { w.session.setNote(shownDay, QStringLiteral("пробежка")); }},
        // The Buffer.
        {"an entry added to the Buffer", &HistoryWindow::bufferShown,
         [](HistoryWindow& w) {
             w.session.saveEntry({ListMode::Buffer, 0, 3, QStringLiteral("Добавить")},
                                 entryOf(QStringLiteral("Орехи"), 30, 3));
         }},
        {"a Buffer entry edited", &HistoryWindow::bufferShown,
         [](HistoryWindow& w) {
             Eat apple = w.session.buffer.entries().first();
             apple.weight = 300;
             w.session.saveEntry({ListMode::Buffer, 0, 1, QStringLiteral("Изменить")}, apple);
         }},
        {"a Buffer entry deleted", &HistoryWindow::bufferShown,
         [](HistoryWindow& w) { w.session.deleteEntry(ListMode::Buffer, 1); }},
        {"the day into the Buffer", &HistoryWindow::bufferShown,
         [](HistoryWindow& w) {
             const QList<Eat> day = w.day();
             // The whole copy happens inside one call, so it is one step however many entries it
             // brings. The lambda refers to the local list, which was read before the Buffer is
             // touched.
             w.session.editBuffer([&](QList<Eat>& buffer) { Buffer::copyAllToBuffer(buffer, day); });
         }},
        {"the Buffer cleared", &HistoryWindow::bufferShown,
         [](HistoryWindow& w) { w.session.clearBuffer(); }},
        {"the Buffer cleared from its counter", &HistoryWindow::bufferShown,
         [](HistoryWindow& w) { w.session.buffer.requestClear(); }},
        {"Calorie Fit", &HistoryWindow::bufferShown,
         [](HistoryWindow& w) {
             // The fit may be refused, and then nothing would change; the check says so more
             // plainly than the comparison of data would.
             EXPECT_FALSE(w.session.calorieFit({}, w.session.buffer.entries()).refused());
         }},
        // Rations.
        {"a ration made", &HistoryWindow::rationsShown,
         [](HistoryWindow& w) {
             EXPECT_TRUE(
                 w.session
                     .createRation(QStringLiteral("Выходные"), {entryOf(QStringLiteral("Пицца"), 300, 2)})
                     .done());
         }},
        {"a ration renamed", &HistoryWindow::rationsShown,
         [](HistoryWindow& w) {
             // The rename answers with a text, which is empty when it has gone through.
             EXPECT_EQ(w.session.renameRation(w.rationId, QStringLiteral("Рабочие")), QString());
         }},
        {"a ration copied", &HistoryWindow::rationsShown,
         [](HistoryWindow& w) {
             EXPECT_TRUE(w.session.copyRation(w.rationId, QStringLiteral("Будни 2")).done());
         }},
        {"two rations deleted", &HistoryWindow::rationsShown,
         [](HistoryWindow& w) {
             // Two rations in one call make one step. Taking it back has to restore both with
             // their entries and their old ids, since the snapshots compare the rows in full.
             w.session.deleteRations({w.rationId, w.otherRationId});
         }},
        {"the Buffer into a ration", &HistoryWindow::rationShown,
         [](HistoryWindow& w) { EXPECT_EQ(w.session.addBufferToRation(w.rationId), 2); }},
        {"a ration's entry edited", &HistoryWindow::rationShown,
         [](HistoryWindow& w) {
             // The last entry is the fish in slot 4, which is why the target below names slot 4
             // too.
             Eat fish = w.session.stores.rations.loadEntries(w.rationId).last();
             fish.weight = 120;
             w.session.saveEntry({ListMode::Ration, w.rationId, 4, QStringLiteral("Изменить")}, fish);
         }},
        {"a ration's marked entries deleted", &HistoryWindow::rationShown,
         [](HistoryWindow& w) {
             w.session.deleteEntries(ListMode::Ration, w.session.stores.rations.loadEntries(w.rationId));
         }},
        // Recipes.
        {"a recipe made", &HistoryWindow::recipesShown,
         [](HistoryWindow& w) {
             EXPECT_TRUE(w.session
                             .createRecipe(QStringLiteral("Каша"), {entryOf(QStringLiteral("Пшено"), 100, 0)},
                                           QString(), 0)
                             .done());
         }},
        {"a recipe renamed", &HistoryWindow::recipesShown,
         [](HistoryWindow& w) {
             EXPECT_EQ(w.session.renameRecipe(w.recipeId, QStringLiteral("Винегрет")), QString());
         }},
        {"a recipe copied", &HistoryWindow::recipesShown,
         [](HistoryWindow& w) {
             EXPECT_TRUE(w.session.copyRecipe(w.recipeId, QStringLiteral("Салат 2")).done());
         }},
        {"a recipe deleted", &HistoryWindow::recipesShown,
         [](HistoryWindow& w) { w.session.deleteRecipes({w.recipeId}); }},
        {"a recipe's cooked weight", &HistoryWindow::recipeShown,
         [](HistoryWindow& w) { w.session.setCookedWeight(w.recipe(), 250); }},
        {"a recipe's description", &HistoryWindow::recipeShown,
         [](HistoryWindow& w) { w.session.setDescription(w.recipe(), QStringLiteral("Нарезать кубиками")); }},
        {"the Buffer into a recipe", &HistoryWindow::recipeShown,
         [](HistoryWindow& w) { EXPECT_EQ(w.session.addBufferToRecipe(w.recipe()).count, 2); }},
        {"an ingredient added", &HistoryWindow::recipeShown,
         [](HistoryWindow& w) {
             // The recipe's id is given twice: as the owner in the target, and in the entry itself
             // through entryOf.
             w.session.saveEntry({ListMode::Recipe, w.recipeId, 0, QStringLiteral("Добавить")},
                                 entryOf(QStringLiteral("Соль"), 5, 0, w.recipeId));
         }},
        // Products.
        {"a product made", &HistoryWindow::productsShown,
         [](HistoryWindow& w) {
             // No id means a new product. The edit below passes the id of Кефир and changes that
             // row, from 53 kcal to 40.
             w.session.saveProduct(ProductStore::Table::Own, std::nullopt,
                                   {0, QStringLiteral("Айран"), 1, 1, 2, 25});
         }},
        {"a product edited", &HistoryWindow::productsShown,
         [](HistoryWindow& w) {
             Food kefir = w.kefir();
             kefir.calo = 40;
             w.session.saveProduct(ProductStore::Table::Own, kefir.id, kefir);
         }},
        {"a product copied", &HistoryWindow::productsShown,
         [](HistoryWindow& w) {
             EXPECT_TRUE(
                 w.session.copyProduct(ProductStore::Table::Own, w.kefir(), QStringLiteral("Кефир 1%")));
         }},
        {"a product deleted", &HistoryWindow::productsShown,
         [](HistoryWindow& w) { w.session.deleteProduct(ProductStore::Table::Own, w.kefir().id); }},
        {"every product deleted", &HistoryWindow::productsShown,
         [](HistoryWindow& w) { EXPECT_EQ(w.session.deleteAllProducts(ProductStore::Table::Own), 2); }},
        {"products added from a list", &HistoryWindow::productsShown,
         [](HistoryWindow& w) {
             // The entries of a list become products, two at once, and still count as one step.
             EXPECT_TRUE(w.session
                             .insertProducts(ProductStore::Table::Own,
                                             {entryOf(QStringLiteral("Ряженка"), 100, 0),
                                              entryOf(QStringLiteral("Снежок"), 100, 0)},
                                             {})
                             .ok());
         }},
        // The profile.
        {"the profile", &HistoryWindow::profileShown,
         [](HistoryWindow& w) {
             // The function is handed the profile to change, and both fields set in it belong to
             // the same step.
             w.session.editProfile([](Profile& changed) {
                 changed.weight = 80;
                 changed.age = 41;
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh window and database for each case, so no step or open page is carried over from
        // the one before.
        HistoryWindow w;
        // Read before the change for two reasons: to have something to compare with, and to have
        // the page already open when the change arrives.
        const QStringList shownBefore = (w.*c.shown)();
        const QStringList before = w.data();
        c.change(w);
        const QStringList shownAfter = (w.*c.shown)();
        const QStringList after = w.data();
        // A change that did nothing would make the checks of undo below pass for no reason, so the
        // case stops here.
        ASSERT_NE(after, before);
        EXPECT_NE(shownAfter, shownBefore);
        ASSERT_EQ(w.history().count(), 1) << "one step";

        ASSERT_TRUE(w.history().undo());
        EXPECT_EQ(w.data(), before);
        EXPECT_EQ((w.*c.shown)(), shownBefore);
        ASSERT_TRUE(w.history().redo());
        EXPECT_EQ(w.data(), after);
        EXPECT_EQ((w.*c.shown)(), shownAfter);
        // The second undo shows that a step made again can be taken back once more, which fails if
        // redo gave the rows new ids.
        ASSERT_TRUE(w.history().undo());
        EXPECT_EQ(w.data(), before);
    }
}

TEST(EditHistory, KeepsTheLastTwoHundredStepsOfTheRun) {
    TestSession s;
    s->day.show(shownDay);
    // setWeight() is given no day and works on the one shown, so that day is chosen and loaded
    // first.
    s->day.load();
    // Twenty more than fit. With a limit of 200 that is 220 weights, 1 to 220 kg, of which the
    // steps for 21 to 220 are kept.
    const int made = EditHistory::stepLimit + 20;
    for (int kg = 1; kg <= made; ++kg)
        s->setWeight(kg);
    EXPECT_EQ(s->history.count(), EditHistory::stepLimit);
    int undone = 0;
    // undo() returns false once nothing is left, which ends the loop.
    while (s->history.undo())
        ++undone;
    EXPECT_EQ(undone, EditHistory::stepLimit);
    // The oldest steps went first: the weight before the oldest one kept.
    EXPECT_EQ(s->stores.day.loadNotes(shownDay).weight, made - EditHistory::stepLimit);
    // Counts the same number back down: as many steps can be made again as were taken back, ending
    // at 220 kg.
    while (s->history.redo())
        --undone;
    EXPECT_EQ(undone, 0);
    EXPECT_EQ(s->stores.day.loadNotes(shownDay).weight, made);
}

TEST(EditHistory, AStepIsRefusedWhenWhatItLeftChangedSinceAndTheHistoryGoes) {
    const struct {
        const char* what;
        // True tries undo after the change. False takes the change back first and then tries redo,
        // so both directions are covered by the same loop.
        bool backwards;
        std::function<void(HistoryWindow&)> change;
        // Between the change (taken back first when `backwards` is false) and the key.
        std::function<void(HistoryWindow&)> meanwhile;
    } cases[] = {
        {"an entry another program wrote over", true,
         [](HistoryWindow& w) {
             Eat porridge = w.day().first();
             porridge.weight = 250;
             w.session.saveEntry({ListMode::Day, shownDay, 0, QString()}, porridge);
         },
         [](HistoryWindow& w) {
             // A second connection to the same file stands for the other program. Its write goes
             // past the session, so the history can learn of it only by comparing the row with
             // what its step left there.
             SQLite::Database other(w.session.database.path().toStdString(), SQLite::OPEN_READWRITE);
             other.exec("UPDATE eat SET weight = 275 WHERE name = 'Овсянка'");
         }},
        {"a deleted ration whose id another program took", true,
         [](HistoryWindow& w) { w.session.deleteRations({w.rationId}); },
         [](HistoryWindow& w) {
             // The deleted ration's id is free, and a foreign row takes it. Bringing the ration
             // back under its old id would collide with that row.
             SQLite::Database other(w.session.database.path().toStdString(), SQLite::OPEN_READWRITE);
             other.exec("INSERT INTO name2 (id, name, calo, ratio) VALUES (" + std::to_string(w.rationId) +
                        ", 'Чужой', '', '')");
         }},
        {"a Buffer changed since", true, [](HistoryWindow& w) { w.session.clearBuffer(); },
         [](HistoryWindow& w) { w.session.buffer.setEntries({entryOf(QStringLiteral("Сок"), 200, 0)}); }},
        {"a delete made again over a row another program changed", false,
         [](HistoryWindow& w) { w.session.deleteEntry(ListMode::Day, *w.day().first().id); },
         [](HistoryWindow& w) {
             // By now the delete has been taken back and the row is there again. Deleting it once
             // more would lose the 275 g the other program wrote.
             SQLite::Database other(w.session.database.path().toStdString(), SQLite::OPEN_READWRITE);
             other.exec("UPDATE eat SET weight = 275 WHERE name = 'Овсянка'");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HistoryWindow w;
        w.session.setWeight(70); // an older step, which goes too
        c.change(w);
        if (!c.backwards) {
            // Without this there would be nothing to make again, and redo() would return false for
            // the wrong reason.
            ASSERT_TRUE(w.history().undo());
        }
        c.meanwhile(w);
        // Taken after the foreign write, which must survive: the refused step may neither finish
        // nor leave half of its rows changed.
        const QStringList moved = w.data();
        // The spy starts listening here, after the changes, so its one signal belongs to the step
        // tried on the next line.
        QSignalSpy refused(&w.history(), &EditHistory::refused);
        EXPECT_FALSE(c.backwards ? w.history().undo() : w.history().redo());
        EXPECT_EQ(w.data(), moved) << "nothing written";
        // The weight of 70 was an older step that nobody had touched, and it is dropped along with
        // the refused one.
        EXPECT_EQ(w.history().count(), 0);
        EXPECT_EQ(refused.count(), 1);
        EXPECT_EQ(w.bars()->currentText(), c.backwards ? str("Отменить нельзя: запись изменилась")
                                                       : str("Повторить нельзя: запись изменилась"));
        EXPECT_FALSE(w.window.undoActions()->undoAction()->isEnabled());
    }
}

namespace {

// The menu `build` makes, its item `label` chosen.
template <typename Build>
void chooseItem(Build build, const QString& label) {
    // The menu lives until this function returns. A question the chosen item asks stays open on
    // the window, where answerYes() finds it.
    QMenu menu;
    build(&menu);
    chooseMenuItem(menu, label);
}

void answerYes(HistoryWindow& w) {
    const QList<ModalOverlay*> open = ModalOverlay::openOverlays(&w.window);
    // A failed ASSERT leaves this helper and not the test that called it, so the caller's own
    // checks still run afterwards.
    ASSERT_FALSE(open.isEmpty());
    auto* yes = open.last()->findChild<QPushButton*>(QStringLiteral("yesButton"));
    ASSERT_NE(yes, nullptr);
    QTest::mouseClick(yes, Qt::LeftButton);
}

} // namespace

TEST(EditHistory, TheMessageAfterADeleteClearFitOrBulkChangeTakesItBack) {
    const struct {
        // In each case the message must name what was done, and its button must bring the data
        // back exactly as it was before.
        const char* what;
        std::function<void(HistoryWindow&)> ask; // up to the question, if any, answered «Да»
        const char* told;
        // Most items ask first. The two cases that set this to false act at once, and answerYes()
        // would fail there for want of a question.
        bool asks = true;
    } cases[] = {
        {"a ration deleted", [](HistoryWindow& w) { w.tab<RationsListPage>(1)->deleteRow(0); },
         "Удалено: Будни"},
        {"a recipe deleted", [](HistoryWindow& w) { w.tab<RecipesListPage>(3)->deleteRow(0); },
         "Удалено: Салат"},
        {"a product deleted",
         [](HistoryWindow& w) {
             auto* page = w.tab<ProductsPage>(4);
             // The user's own products are chosen first, so row 0 is Кефир, the name in the
             // expected message.
             page->chooseTable(false);
             page->deleteProduct(0);
         },
         "Удалено: Кефир"},
        {"every product deleted",
         [](HistoryWindow& w) {
             auto* page = w.tab<ProductsPage>(4);
             page->chooseTable(false);
             page->deleteAll();
         },
         "Удалены все продукты!"},
        {"the day emptied",
         [](HistoryWindow& w) {
             DayDiaryBody* body = w.tab<PlanTabPage>(0)->body();
             chooseItem([&](QMenu* menu) { DayMenu::build(menu, w.session, *body); },
                        str("Удалить все за день"));
         },
         "Удалено продуктов: 2"},
        {"the Buffer into the day",
         [](HistoryWindow& w) {
             DayDiaryBody* body = w.tab<PlanTabPage>(0)->body();
             chooseItem([&](QMenu* menu) { DayMenu::build(menu, w.session, *body); }, str("Буфер в День"));
         },
         "Добавлено  2 продуктов \n из буфера обмена."},
        {"the Buffer cleared",
         [](HistoryWindow& w) {
             auto* page = w.tab<BufferTabPage>(2);
             chooseItem([&](QMenu* menu) { BufferMenu::build(menu, w.session, *page); }, str("Очистить"));
         },
         "Буфер очищен"},
        {"Calorie Fit",
         [](HistoryWindow& w) {
             auto* page = w.tab<BufferTabPage>(2);
             // The label carries the limit from the profile set up in HistoryWindow, 1800, with
             // its spaces inside the brackets; the item is found by this exact text.
             chooseItem([&](QMenu* menu) { BufferMenu::build(menu, w.session, *page); },
                        str("Коррекция веса продуктов под лимит калорий ( 1800 )"));
         },
         "Вес продуктов подогнан под лимит калорий"},
        {"marked entries of the day deleted",
         [](HistoryWindow& w) {
             DayDiaryBody* body = w.tab<PlanTabPage>(0)->body();
             // The marking mode is switched on before an entry is marked. One of the day's two is
             // chosen, hence the 1 in the message.
             w.session.state.setEntrySelectMode(true);
             body->dayEntries().setSelected(0, 0, true);
             chooseItem([&](QMenu* menu) { DayMenu::build(menu, w.session, *body); },
                        str("Удалить выбранное"));
         },
         "Удалено продуктов: 1", false},
        {"a workbook into the Buffer",
         [](HistoryWindow& w) {
             // The folder and the chooser are gone when this lambda ends, so the wait for the
             // reading has to stay inside it.
             TestFolder documents;
             AnsweringChooser chooser(documents.file(QStringLiteral("plan.xlsx")));
             writeFile(chooser.answer,
                       Workbook::writePlanWorkbook({entryOf(QStringLiteral("Арбуз"), 400, 2),
                                                    entryOf(QStringLiteral("Дыня"), 300, 3)}));
             auto* page = w.tab<BufferTabPage>(2);
             chooseItem([&](QMenu* menu) { BufferMenu::build(menu, w.session, *page); },
                        str("Дбавить из Excel"));
             // The workbook is read off the interface thread.
             EXPECT_TRUE(waitForBackgroundWork(&w.window));
         },
         "Добавлено в буфер: 2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HistoryWindow w;
        const QStringList before = w.data();
        c.ask(w);
        if (c.asks)
            answerYes(w);
        // The message alone would not prove that something was done, and the undo below needs a
        // real change to take back.
        ASSERT_NE(w.data(), before);
        EXPECT_EQ(w.bars()->currentText(), str(c.told));
        EXPECT_EQ(w.bars()->currentActionText(), str("Отменить"));
        auto* button = w.bars()->findChild<QPushButton*>(QStringLiteral("statusMessageAction"));
        ASSERT_NE(button, nullptr);
        // The keys that do the same are told to the pointer and to a screen reader.
        EXPECT_EQ(button->toolTip(), str("Отменить Ctrl+Z"));
        EXPECT_EQ(button->accessibleDescription(), str("Ctrl+Z"));
        // The button must do the same as the keys: the data return in full, and the step is then
        // there to be made again.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(w.data(), before);
        EXPECT_EQ(w.bars()->currentText(), QString()) << "the bar goes";
        EXPECT_TRUE(w.history().canRedo());
    }
}

TEST(EditHistory, AMessagesButtonGoesOnceItsStepIsNoLongerTheLast) {
    HistoryWindow w;
    // The first row is Будни, whose name is looked for in the bar below.
    w.tab<RationsListPage>(1)->deleteRow(0);
    answerYes(w);
    ASSERT_EQ(w.bars()->currentActionText(), str("Отменить"));
    // Another step while the bar is on screen: the button would take back the wrong one.
    w.session.setWeight(81);
    // The message itself stays, since the ration is still deleted; just the button is taken off.
    EXPECT_EQ(w.bars()->currentText(), str("Удалено: Будни"));
    EXPECT_EQ(w.bars()->currentActionText(), QString());

    // Queued behind another bar, and its step taken back by the keys meanwhile: shown without it.
    showStatusMessage(&w.window, QStringLiteral("Первое"));
    // Drops the bar about the ration, which brings «Первое» on show. The bar for the recipe then
    // has to queue behind it.
    w.bars()->expireCurrent();
    w.tab<RecipesListPage>(3)->deleteRow(0);
    answerYes(w);
    ASSERT_EQ(w.bars()->currentText(), QStringLiteral("Первое"));
    // The last step is now the deleted recipe, made after the weight, so this takes back the very
    // step whose bar is still waiting.
    ASSERT_TRUE(w.history().undo());
    w.bars()->expireCurrent();
    EXPECT_EQ(w.bars()->currentText(), str("Удалено: Салат"));
    EXPECT_EQ(w.bars()->currentActionText(), QString());
}

TEST(EditHistory, ARestoreForgetsEveryStep) {
    HistoryWindow w;
    AnsweringChooser chooser;
    TestFolder out;
    // One answer serves twice: the backup is written to this path and the restore reads it from
    // there.
    chooser.answer = out.file(QStringLiteral("pelmora-backup.db"));
    // The menu is opened anew for each tap, as it would be by hand. The assertion leaves just the
    // lambda, so a missing item shows up in the checks that follow the call.
    const auto tapMenuItem = [&](const char* objectName) {
        w.window.homeScreen()->openSideMenu();
        auto* item =
            w.window.homeScreen()->sideMenu()->findChild<QToolButton*>(QString::fromLatin1(objectName));
        ASSERT_NE(item, nullptr) << objectName;
        QTest::mouseClick(item, Qt::LeftButton);
    };
    const QStringList rations = w.rationsShown();
    ASSERT_FALSE(rations.isEmpty());
    tapMenuItem("backupItem");
    // The copy must be complete before anything is deleted, or it might not hold the two entries
    // and the rations expected back.
    ASSERT_TRUE(waitForBackgroundWork(&w.window));
    w.session.deleteEntry(ListMode::Day, *w.day().first().id);
    w.session.clearBuffer();
    w.session.deleteRations({w.tab<RationsListPage>(1)->rations().first().id});
    ASSERT_NE(w.rationsShown(), rations);
    // Three separate changes, three steps: an entry, the Buffer and a ration.
    ASSERT_EQ(w.history().count(), 3);

    tapMenuItem("restoreItem");
    // There is work on both sides of the question: this wait lets the question appear, and the one
    // after the answer lets the restore finish.
    ASSERT_TRUE(waitForBackgroundWork(&w.window));
    answerYes(w);
    ASSERT_TRUE(waitForBackgroundWork(&w.window));
    EXPECT_EQ(w.day().size(), 2) << "restored";
    EXPECT_EQ(w.rationsShown(), rations) << "restored";
    // The steps described rows of the data that has been replaced, so none of them may be applied
    // to the restored diary.
    EXPECT_EQ(w.history().count(), 0);
    EXPECT_FALSE(w.window.undoActions()->undoAction()->isEnabled());
}

TEST(EditHistory, CtrlZOnTheWindowTakesBackAndAFieldKeepsItsOwnUndo) {
    HistoryWindow w;
    DayDiaryBody* body = w.tab<PlanTabPage>(0)->body();
    w.session.deleteEntry(ListMode::Day, *w.day().first().id);
    ASSERT_EQ(body->dayEntries().count(), 1);
    // The focus is put on the page so that no text field takes the keys for its own undo.
    body->setFocus();
    QTest::keyClick(&w.window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(body->dayEntries().count(), 2);
    // Ctrl+Shift+Z and Ctrl+Y both make the step again. The count goes 1, 2, 1, then 2 and back to
    // 1 in the last pair.
    QTest::keyClick(&w.window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(body->dayEntries().count(), 1);
    QTest::keyClick(&w.window, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&w.window, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(body->dayEntries().count(), 1);

    // In the note field the keys are the field's: the typing goes, the day's entries stay.
    auto* note = body->findChild<NoteField*>();
    note->setFocus();
    typeText(note, str("бег"));
    QTest::keyClick(note, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(note->text(), QString());
    // Had the window taken the keys as well, the deleted entry would be back and the count would
    // be 2.
    EXPECT_EQ(body->dayEntries().count(), 1);

    // Nor while a dialog holds the window.
    body->setFocus();
    // The callback is empty because the question is not answered: the dialog just has to be open
    // while the keys are pressed.
    ConfirmDialog::confirm(&w.window, QStringLiteral("?"), [] {});
    QTest::keyClick(&w.window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(body->dayEntries().count(), 1);
    // The delete is still in the history and could be taken back; the action is off because of the
    // dialog.
    EXPECT_FALSE(w.window.undoActions()->undoAction()->isEnabled());
}

TEST(EditHistory, ANoteWrittenInSeveralPausesIsOneStep) {
    TestSession s;
    s->day.show(shownDay);
    s->day.load();
    // The three saves follow one another on the same day's note and are folded into one step,
    // which goes back to the note before the first of them.
    for (const char* typed : {"б", "бе", "бег"})
        s->setNote(shownDay, str(typed));
    // Another kind of change in between ends the run, so the note after it starts a step of its
    // own: note, weight, note make three.
    s->setWeight(70);
    s->setNote(shownDay, str("бег и плавание"));
    ASSERT_EQ(s->history.count(), 3);
    // The note expected after each undo. The first takes the longer text back to «бег», the second
    // takes back the weight and leaves the note alone, and the third removes the whole run of
    // typing, not just its last letter.
    const QList<const char*> taken = {"бег", "бег", ""};
    for (const char* note : taken) {
        ASSERT_TRUE(s->history.undo());
        EXPECT_EQ(s->stores.day.loadNotes(shownDay).note, str(note));
    }
    EXPECT_EQ(s->stores.day.loadNotes(shownDay).weight, 0);
}

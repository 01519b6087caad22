// Renders the program's screens offscreen into PNG files, with a little sample data, for the
// README and for looking at them while working:
//   cmake --build build --target pelmora-screens && build/tools/pelmora-screens docs/screenshots
// Each screen of the window is rendered at a phone's 450 × 800 (NAME.png) and in the wider
// classes: medium at 720 × 800 and expanded at 1024 × 768 and 1600 × 900 (NAME-WxH.png).

#include "DiaryGenerator.h"
#include "core/app/DayArithmetic.h"
#include "core/backup/AutoBackup.h"
#include "core/buffer/BufferOperations.h"
#include "core/nutrition/EntryListModel.h"
#include "core/rations/RationOnDays.h"
#include "core/rations/RationOperations.h"
#include "core/recipes/RecipeOperations.h"
#include "ui/backup/AutoBackupDialog.h"
#include "ui/backup/BackupActions.h"
#include "ui/backup/BackupCopyList.h"
#include "ui/backup/RestoreChoiceDialog.h"
#include "ui/buffer/BufferAppBar.h"
#include "ui/buffer/BufferTabPage.h"
#include "ui/catalogue/ProductEditor.h"
#include "ui/catalogue/ProductSearchPage.h"
#include "ui/catalogue/ProductsPage.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/entry/EntryEditDialog.h"
#include "ui/entry/QuickAddDialog.h"
#include "ui/export/DiaryExportDialog.h"
#include "ui/kit/AppBar.h"
#include "ui/kit/KeysDialog.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/kit/OnDemandModule.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/kit/StatusMessages.h"
#include "ui/nutrition/EntryListBody.h"
#include "ui/profile/NormsDialog.h"
#include "ui/profile/ProfileScreen.h"
#include "ui/rations/RationDaysDialog.h"
#include "ui/rations/RationDetailPage.h"
#include "ui/rations/RationsListPage.h"
#include "ui/recipes/RecipeDetailPage.h"
#include "ui/recipes/RecipesListPage.h"
#include "ui/shell/ApplicationSetup.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/SideMenu.h"
#include "ui/shopping/ShoppingPage.h"
#include "ui/state/AppSession.h"
#include "ui/stats/StatisticsPage.h"
#include "ui/widgets/WorkbookExport.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Draws the widget itself into the picture, so popup menus, which are windows of their own, are
// passed here directly. A picture that cannot be written is reported and the run goes on.
void save(QWidget* widget, const QDir& out, const QString& name) {
    QTest::qWait(250); // let animations and queued layouts finish
    const QString path = out.filePath(name + QStringLiteral(".png"));
    if (!widget->grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// The size shoot() returns the window to. It does not set it before its first picture, so the
// window has to be at this size when shoot() is called.
const QSize phone(450, 800);
const QSize wider[] = {{720, 800}, {1024, 768}, {1600, 900}};

// The window as it is now, at the phone's size and then at each wider one; it is left at the
// phone's size, with what was open still open.
void shoot(QWidget& window, AppState& state, const QDir& out, const QString& name) {
    save(&window, out, name);
    // An expanded window shows the Buffer beside the day, and the Buffer's empty meal slots
    // close the day's (every list shares which slots are open): the phone's pictures go on with
    // the slots as they were.
    const auto collapsed = state.collapsedSlots;
    // The offscreen pointer rests at the screen's corner: out of the wider windows' way.
    const QPoint pointer = QCursor::pos();
    // On the 1920 × 1080 screen set up in main() this is the point (1919, 1079), beyond the widest
    // window, 1600 × 900 placed at (0, 0). No row or button is then drawn as hovered.
    QCursor::setPos(window.screen()->geometry().bottomRight());
    for (const QSize& size : wider) {
        window.resize(size);
        // The size goes into the name: "plan-full" at 720 × 800 becomes plan-full-720x800.png.
        save(&window, out, name + QStringLiteral("-%1x%2").arg(size.width()).arg(size.height()));
    }
    window.resize(phone);
    QCursor::setPos(pointer);
    // The redraw below is needed only if a wider size really changed the slots.
    if (state.collapsedSlots != collapsed) {
        state.collapsedSlots = collapsed;
        // Every list shows them again.
        state.setFullView(!state.fullView());
        // The second flip puts the view mode back as it was; the pair is there only for the redraw
        // that comes with a change of mode.
        state.setFullView(!state.fullView());
    }
    // Lets the layouts queued by the resize run before the caller goes on with the window.
    QTest::qWait(50);
}

} // namespace

// One session and one window serve the whole run, and later pictures build on what earlier steps
// stored: the rations are cut from the day's meals, the Buffer is a copy of the day, the planned
// week uses a ration and the borsch recipe, and the automatic copies are taken of the resulting
// database. Moving a step can therefore change the pictures after it. Each step closes what it
// opened, or it would show in the next picture.
int main(int argc, char** argv) {
    // A screen that takes the widest window rendered, frame included.
    QTemporaryDir platform;
    // The offscreen platform reads this file while QApplication is being constructed, so it has to
    // be written and closed by then. The temporary folder is removed when main() ends.
    QFile screens(platform.filePath(QStringLiteral("screens.json")));
    if (!screens.open(QIODevice::WriteOnly) ||
        screens.write(
            R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080}]})") < 0)
        return 1;
    screens.close();
    // Has to be set before QApplication, which picks its platform plugin in the constructor.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    ApplicationSetup::setIdentity();
    QApplication app(argc, argv);
    ApplicationSetup::prepare(app);
    // The charts come from the module built beside the program, not beside this tool.
    OnDemandModule::setFolderForTests(QStringLiteral(PELMORA_ONDEMAND_FOLDER));
    // Checked after QApplication is made, because it takes the options it knows, such as -style,
    // out of argc and argv.
    if (argc < 2) {
        std::fprintf(stderr, "usage: pelmora-screens OUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());

    // A fresh folder for each run, so the pictures start from the same empty data. It is declared
    // before the session and so is destroyed after it, when the session no longer uses the files.
    QTemporaryDir data;
    AppSession session(data.path());
    // The sample data is placed relative to this day: the meals on it, the half year of diary
    // before it and the planned week after it.
    session.day.show(DayArithmetic::dayNumber(QDateTime::currentDateTime()));
    session.profile.load();

    // A day with a few meals.
    const struct {
        // The meal slot, counted from 0; slots 1 and 3 get nothing here. The nutrients are per 100
        // g: 300 g of borsch at 52 is 156 kcal.
        int clock;
        double weight;
        const char* name;
        double prote, fat, carb, calo;
    } meals[] = {{0, 200, "Овсяная каша на молоке", 3.2, 4.1, 14.2, 102},
                 {0, 150, "Творог 5%", 17.2, 5.0, 1.8, 121},
                 {2, 300, "Борщ", 2.9, 2.2, 5.2, 52},
                 {2, 150, "Гречка отварная", 4.5, 2.3, 25.0, 132},
                 {2, 120, "Куриная грудка отварная", 29.8, 1.8, 0.5, 137},
                 {4, 200, "Кефир 1%", 3.0, 1.0, 4.0, 40}};
    for (const auto& m : meals) {
        Eat eat;
        eat.day = session.day.number();
        eat.clock = m.clock;
        eat.weight = m.weight;
        eat.name = QString::fromUtf8(m.name);
        eat.prote = m.prote;
        eat.fat = m.fat;
        eat.carb = m.carb;
        eat.calo = m.calo;
        session.stores.day.saveEntry(eat);
    }
    // Read, changed and stored whole, so the fields not named here keep their values.
    Profile profile = session.profile.get();
    profile.autoCalo = 1;
    profile.dream = 0;
    profile.mobile = 2;
    session.profile.store(profile);
    // One flag per meal slot, in the order of clock: the empty slots 1 and 3 are closed, and 0, 2
    // and 4, which hold the meals, are open.
    session.state.collapsedSlots = {false, true, false, true, false};

    // Made only after the meals, the profile and the slots are in place, so that its first picture
    // shows them.
    MainWindow window(session);
    // At the screen's corner, as the pictures have always shown it.
    window.move(0, 0);
    window.show();
    shoot(window, session.state, out, QStringLiteral("plan-full"));
    session.state.setFullView(false);
    shoot(window, session.state, out, QStringLiteral("plan-short"));
    // Back to the full view, which the pictures from here on are taken in.
    session.state.setFullView(true);
    // The cast is unchecked and relies on the order of the tabs: 0 the day's plan, 1 rations, 2
    // the Buffer, 3 recipes, 4 products. A change in that order has to be followed at each page()
    // and showTab() in this function.
    auto* plan = static_cast<PlanTabPage*>(window.homeScreen()->page(0));
    // The full view has just been switched on again; the scroll bar's maximum is right only after
    // the list has been laid out.
    QTest::qWait(50);
    plan->body()->verticalScrollBar()->setValue(plan->body()->verticalScrollBar()->maximum());
    shoot(window, session.state, out, QStringLiteral("plan-totals"));
    plan->body()->verticalScrollBar()->setValue(0);
    // The menu comes back already open and without blocking. It is a window of its own that a
    // picture of the main window would not contain, so it goes to save() and is taken at one size.
    QMenu* dayMenu = plan->appBar()->openMenu();
    save(dayMenu, out, QStringLiteral("day-menu"));
    dayMenu->close();
    // Dialogs of this kind are drawn inside the window, so they are shot with it, at all four
    // sizes.
    KeysDialog* keys = KeysDialog::open(&window);
    shoot(window, session.state, out, QStringLiteral("keys"));
    keys->close();

    // "День в Excel": the name of the workbook.
    NameDialog* nameDialog =
        WorkbookExport::ask(&window, QStringLiteral("Экспорт день в Excel"),
                            QStringLiteral("Наименование Excel файла без расширения:"),
                            WorkbookExport::offeredName(QStringLiteral("plan-"), session.day.number()),
                            WorkbookExport::Layout::Plan, plan->body()->dayEntries().entries());
    shoot(window, session.state, out, QStringLiteral("name-dialog"));
    nameDialog->close();

    // A few own products and recipes beside the base catalogue, for the search.
    const struct {
        bool recipe;
        const char* name;
        double prote, fat, carb, calo;
    } catalogue[] = {{false, "Сырники домашние", 15.3, 9.1, 18.6, 220},
                     {false, "Свекла тёртая с чесноком", 1.6, 3.1, 9.2, 72},
                     {true, "Салат из свёклы с черносливом", 1.9, 5.4, 17.0, 125},
                     {true, "Суп-пюре из брокколи", 2.1, 2.9, 4.8, 54}};
    for (const auto& c : catalogue) {
        if (c.recipe) {
            Name4 recipe;
            recipe.name = QString::fromUtf8(c.name);
            recipe.prote = c.prote;
            recipe.fat = c.fat;
            recipe.carb = c.carb;
            recipe.calo = c.calo;
            // No ingredients are given, so the nutrients are simply those written in the table
            // above.
            session.stores.recipes.createRecipe(recipe, {});
        } else {
            session.stores.products.insertProducts(
                ProductStore::Table::Own,
                {Food{0, QString::fromUtf8(c.name), c.prote, c.fat, c.carb, c.calo}});
        }
    }

    // Opened for adding to slot 2 of the shown day.
    ProductSearchPage* search = ProductSearchPage::open(
        &window, session, {ListMode::Day, session.day.number(), 2, QStringLiteral("Добавить")});
    shoot(window, session.state, out, QStringLiteral("search"));
    // A wider window took the search beside the day, and the phone's shows it over the day anew.
    search = qobject_cast<ProductSearchPage*>(FullPageOverlay::openPages(&window).last());
    // Sent one character at a time, as typing would be. The letters are Cyrillic, so the key code
    // is left unknown and the field goes by the event's text.
    for (const QChar c : QStringLiteral("св"))
        QTest::sendKeyEvent(QTest::Click, search->queryField(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    shoot(window, session.state, out, QStringLiteral("search-query"));
    // The last shoot() went through the wider sizes too, so the page is looked up again before it
    // is used.
    search = qobject_cast<ProductSearchPage*>(FullPageOverlay::openPages(&window).last());
    // A reference into the page's own list. The loop leaves right after choose(), so the list is
    // not read again once the page has acted on the choice.
    const QList<Food>& found = search->results();
    for (int i = 0; i < found.size(); ++i) {
        if (found.at(i).name.startsWith(QStringLiteral("Свекла"))) {
            search->choose(i);
            break;
        }
    }
    shoot(window, session.state, out, QStringLiteral("quick-add"));
    // choose() opened the dialog and gave no pointer to it, so whatever overlays are open are
    // closed.
    for (ModalOverlay* dialog : ModalOverlay::openOverlays(&window))
        dialog->close();

    // The fourth entry in the order load() gives. value() returns an empty entry, where at() would
    // assert, if the day held fewer.
    const Eat edited = session.day.load().entries.value(3);
    EntryEditDialog* edit = EntryEditDialog::open(
        &window, session,
        {ListMode::Day, session.day.number(), static_cast<int>(edited.clock), QStringLiteral("Изменить")},
        edited);
    shoot(window, session.state, out, QStringLiteral("entry-edit"));
    // The edit dialog has not been closed, so the value dialog is drawn over it. The loop below
    // closes the overlays still open.
    edit->openValueDialog(2);
    shoot(window, session.state, out, QStringLiteral("value-dialog"));
    for (ModalOverlay* dialog : ModalOverlay::openOverlays(&window))
        dialog->close();
    // Runs the event loop so that the closing is finished before something else opens over the
    // window.
    QTest::qWait(50);

    window.homeScreen()->openSideMenu();
    shoot(window, session.state, out, QStringLiteral("side-menu"));
    window.homeScreen()->sideMenu()->close();
    // The Buffer's tab, still empty at this point: the day is copied into it further down.
    window.homeScreen()->showTab(2);
    shoot(window, session.state, out, QStringLiteral("home"));

    // Three rations: two with their totals stored, one never opened.
    const QList<Eat> dayEntries = session.stores.day.loadDayEntries(session.day.number()).entries;
    // Each ration takes the first entries of the day: 6 is the whole day, 4 stops after the
    // buckwheat and 2 is breakfast alone, if the store gives the meals in the order they were
    // saved.
    const struct {
        const char* name;
        int entries;
        bool opened;
    } rations[] = {{"Будни, 1800 ккал", 6, true}, {"Выходные", 4, true}, {"template-разгрузочный", 2, false}};
    for (const auto& r : rations) {
        const QList<Eat> entries = dayEntries.mid(0, r.entries);
        const Rations::Named made =
            Rations::create(session.stores.rations, QString::fromUtf8(r.name), entries);
        // Skipping the step below leaves this ration without stored totals, which is how one that
        // was never opened looks in the list.
        if (!r.opened)
            continue;
        // Dereferenced without a check: create() has just returned this id.
        TemplateName header = *session.stores.rations.loadRation(made.id);
        // The totals are worked out by the list's own model in ration mode, fed with the same
        // entries; no page has to be opened for it.
        EntryListModel model(ListMode::Ration);
        model.setEntries(entries);
        Rations::storeTotals(session.stores.rations, header, model.totals());
    }
    window.homeScreen()->showTab(1);
    auto* rationsList = static_cast<RationsListPage*>(window.homeScreen()->page(1));
    // The rations went straight into the store, behind the page's back, so it has to read them
    // before a row can be opened.
    rationsList->rebuild();
    shoot(window, session.state, out, QStringLiteral("rations-list"));
    rationsList->openRation(1);
    shoot(window, session.state, out, QStringLiteral("ration-detail"));
    for (FullPageOverlay* page : FullPageOverlay::openPages(&window))
        page->close();
    // The «Продукты» tab on the base products (where it starts), filtered, its menu and the
    // product editor.
    window.homeScreen()->showTab(4);
    auto* products = static_cast<ProductsPage*>(window.homeScreen()->page(4));
    for (const QChar c : QStringLiteral("сыр"))
        QTest::sendKeyEvent(QTest::Click, products->filterField(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    shoot(window, session.state, out, QStringLiteral("products"));
    QMenu* productsMenu = products->openMainMenu();
    save(productsMenu, out, QStringLiteral("products-menu"));
    productsMenu->close();
    // Row 0 of the filtered list, so the filter typed above has to leave at least one product; the
    // deletion below uses the same row.
    products->editProduct(0);
    shoot(window, session.state, out, QStringLiteral("product-editor"));
    for (ModalOverlay* dialog : ModalOverlay::openOverlays(&window))
        dialog->close();
    // This only asks the question. The product goes when "yesButton" is clicked, after the picture
    // of the question is taken.
    products->deleteProduct(0);
    shoot(window, session.state, out, QStringLiteral("product-delete"));
    // «Да»: the message names what went and offers it back; then it is taken back.
    if (!ModalOverlay::openOverlays(&window).isEmpty())
        ModalOverlay::openOverlays(&window)
            .last()
            ->findChild<QPushButton*>(QStringLiteral("yesButton"))
            ->click();
    shoot(window, session.state, out, QStringLiteral("product-deleted"));
    // Brings the deleted product back through the session's history, so the later steps have the
    // full catalogue.
    session.history.undo();
    // The message about the deletion would otherwise still be there in the pictures that follow.
    StatusMessages::of(&window)->expireCurrent();
    for (ModalOverlay* dialog : ModalOverlay::openOverlays(&window))
        dialog->close();
    QTest::qWait(50);

    // The profile opens over the current tab, so the day is put back behind it.
    window.homeScreen()->showTab(0);
    ProfileScreen* profileScreen = ProfileScreen::open(&window, session);
    shoot(window, session.state, out, QStringLiteral("profile"));
    // The dialog belongs to the profile screen, not to the window, so it is closed before the
    // screen is.
    NormsDialog* norms = NormsDialog::open(profileScreen, session);
    shoot(window, session.state, out, QStringLiteral("norms-dialog"));
    norms->close();
    profileScreen->closeScreen();

    // "День в Буфер", then the Buffer fitted to the limit with the soup's portion kept.
    session.buffer.edit(
        [&](QList<Eat>& buffer) { Buffer::copyAllToBuffer(buffer, plan->body()->dayEntries().entries()); });
    window.homeScreen()->showTab(2);
    auto* bufferTab = static_cast<BufferTabPage*>(window.homeScreen()->page(2));
    // The page has to take in the copied entries first; the selection below is made in its model.
    bufferTab->rebuild();
    // Slot 2, first entry: the borsch. Selected entries are the ones whose portions stay. The six
    // portions come to 983.9 kcal; the soup keeps its 156 and the other 827.9 is what the fitting
    // may change to meet the limit.
    bufferTab->body()->model().setSelected(2, 0, true);
    session.calorieFit(bufferTab->body()->model().selectedEntries(),
                       bufferTab->body()->model().unselectedEntries());
    // The same slots as at the start, set before rebuild() so that the list is drawn with them.
    session.state.collapsedSlots = {false, true, false, true, false};
    bufferTab->rebuild();
    shoot(window, session.state, out, QStringLiteral("buffer-fitted"));
    QMenu* bufferMenu = bufferTab->appBar()->openMenu();
    save(bufferMenu, out, QStringLiteral("buffer-menu"));
    bufferMenu->close();
    QTest::qWait(50);

    // Half a year of diary before today, with a few days left out.
    DiaryGenerator::Shape halfYear;
    // 182 days of about 8 entries with 8 % of the days left out: some 15 days missing and about
    // 1,340 entries. The weight goes from 84 by -0.025 a day, about 4.5 less by the end.
    halfYear.days = 182;
    halfYear.entriesPerDay = 8;
    halfYear.skippedShare = 0.08;
    halfYear.limit = static_cast<double>(session.profile.get().limitCalo);
    halfYear.startWeight = 84;
    halfYear.dailyChange = -0.025;
    // Ends on the day before the shown one, so the sample meals stay alone on theirs. It writes
    // through the connection directly, and the statistics page is made only after it, over the
    // finished diary.
    DiaryGenerator::fill(session.database.connection(), session.day.number() - 1, halfYear);
    auto* statistics = new StatisticsPage(&window, session, StatsRange::All);
    // Naming the class calls the base page's open() itself, whatever StatisticsPage has under that
    // name.
    statistics->FullPageOverlay::open();
    shoot(window, session.state, out, QStringLiteral("statistics"));
    statistics->showRange(StatsRange::Days30);
    shoot(window, session.state, out, QStringLiteral("statistics-30"));
    statistics->close();

    // A recipe with its ingredients, cooked weight and description.
    const struct {
        // Grams, with the nutrients per 100 g: 30 g of oil at 899 gives 269.7 kcal. All eight
        // weigh 1,560 g and hold 1,629 kcal, which over the 2,500 g cooked weight passed below is
        // about 65 kcal per 100 g of soup.
        double weight;
        const char* name;
        double prote, fat, carb, calo;
    } borsch[] = {{300, "Говядина отварная", 25.8, 16.8, 0, 254},
                  {400, "Свекла", 1.5, 0.1, 8.8, 42},
                  {300, "Капуста белокочанная", 1.8, 0.1, 4.7, 27},
                  {300, "Картофель", 2.0, 0.4, 16.3, 77},
                  {100, "Морковь", 1.3, 0.1, 6.9, 35},
                  {80, "Лук репчатый", 1.4, 0, 10.4, 41},
                  {30, "Масло подсолнечное", 0, 99.9, 0, 899},
                  {50, "Томатная паста", 4.8, 0, 19, 99}};
    QList<Eat> ingredients;
    for (const auto& b : borsch) {
        // Day and slot are left at their defaults, as an ingredient belongs to no meal.
        Eat eat;
        eat.weight = b.weight;
        eat.name = QString::fromUtf8(b.name);
        eat.prote = b.prote;
        eat.fat = b.fat;
        eat.carb = b.carb;
        eat.calo = b.calo;
        ingredients.append(eat);
    }
    // Used three times: to create the recipe, to find its row in the list and to name the planned
    // soups. Those entries carry nothing else that points to the recipe, so the texts have to be
    // identical.
    const QString borschName = QStringLiteral("Борщ с говядиной");
    const QString borschText =
        QStringLiteral("Говядину залить водой, варить 1,5 часа.\nДобавить картофель и капусту.\n"
                       "Свеклу, морковь и лук потушить с томатной пастой, заправить борщ.");
    Recipes::create(session.stores.recipes, borschName, ingredients, borschText, 2500);
    // The lists share which slots are open, so slot 0 is opened here whatever the earlier pages
    // left.
    session.state.collapsedSlots[0] = false;
    window.homeScreen()->showTab(3);
    auto* recipes = static_cast<RecipesListPage*>(window.homeScreen()->page(3));
    recipes->rebuild();
    shoot(window, session.state, out, QStringLiteral("recipes-list"));
    // Found by name because the list also holds the two recipes made for the search, and its order
    // is the page's own.
    for (int i = 0; i < recipes->recipes().size(); ++i) {
        if (recipes->recipes().at(i).name == borschName) {
            recipes->tapRow(i);
            break;
        }
    }
    shoot(window, session.state, out, QStringLiteral("recipe-detail"));
    for (FullPageOverlay* page : FullPageOverlay::openPages(&window))
        page->close();
    QTest::qWait(50);

    // The next week planned: a ration on every day, the borsch on three of them; then shopping.
    const std::int64_t tomorrow = session.day.number() + 1;
    // Stays empty if no ration matches; the name searched for has to begin as in the table of
    // rations above.
    TemplateName weekdays;
    for (const TemplateName& ration : session.stores.rations.loadRations()) {
        if (ration.name.startsWith(QStringLiteral("Будни")))
            weekdays = ration;
    }
    // Seven days from tomorrow on, that is tomorrow + 0 to tomorrow + 6. The soups added below at
    // offsets 0, 2 and 5 fall inside this week.
    RationOnDays::addToDays(session.database, session.stores.rations.loadEntries(weekdays.id), tomorrow, 7);
    for (const int offset : {0, 2, 5}) {
        Eat soup;
        soup.day = tomorrow + offset;
        soup.clock = 2;
        soup.weight = 350;
        soup.name = borschName;
        soup.calo = 60;
        session.stores.day.saveEntry(soup);
    }
    window.homeScreen()->showTab(1);
    // Shows the list afresh behind the dialog; rationsList is still the page fetched earlier,
    // which lives as long as the window.
    rationsList->rebuild();
    auto* rationDays = RationDaysDialog::open(&window, session, weekdays.id, weekdays.name);
    shoot(window, session.state, out, QStringLiteral("ration-days"));
    rationDays->close();
    QTest::qWait(50);
    auto* shopping = ShoppingPage::open(&window, session);
    // Two lines are ticked so that the picture shows both ticked and open ones.
    shopping->setTicked(1, true);
    shopping->setTicked(3, true);
    shoot(window, session.state, out, QStringLiteral("shopping"));
    // The same page and the same week, with recipes shown as dishes.
    shopping->setRecipeView(Shopping::RecipeView::Dishes);
    shoot(window, session.state, out, QStringLiteral("shopping-dishes"));
    shopping->close();
    QTest::qWait(50);
    auto* diaryExport = DiaryExportDialog::open(&window, session);
    shoot(window, session.state, out, QStringLiteral("diary-export"));
    diaryExport->close();

    // Automatic copies of three days, to restore from and in their settings.
    const QString copies = session.autoBackups.folder();
    // The list reads the copies while the event loop runs, and a picture taken earlier would lack
    // their contents. It waits for at most 10 seconds, then says so and lets the picture be taken
    // anyway.
    const auto waitForContents = [](BackupCopyList* list) {
        if (!QTest::qWaitFor([list] { return !list->isReading(); }, 10000))
            std::fprintf(stderr, "what the copies hold was not read in time\n");
    };
    // Three copies of the same present database; only the time passed in differs: nine days ago,
    // yesterday and now.
    for (int daysAgo : {9, 1, 0})
        AutoBackup::make(session.database.path(), copies, QDateTime::currentDateTime().addDays(-daysAgo));
    // Only opens the choice, and the overlays are closed again without choosing, so nothing is
    // restored. The dialog is not handed back, hence the search for it among the window's
    // children.
    BackupActions::restoreDatabase(&window, session);
    if (auto* choice = window.findChild<RestoreChoiceDialog*>())
        waitForContents(choice->list());
    shoot(window, session.state, out, QStringLiteral("restore-copies"));
    for (ModalOverlay* dialog : ModalOverlay::openOverlays(&window))
        dialog->close();
    QTest::qWait(50);
    // Shows the same three copies, now in the settings dialog, whose list is waited for in the
    // same way.
    auto* autoBackups = AutoBackupDialog::open(&window, session);
    waitForContents(autoBackups->list());
    shoot(window, session.state, out, QStringLiteral("auto-backups"));
    autoBackups->close();
    return 0;
}

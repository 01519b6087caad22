// Renders the program's screens offscreen into PNG files, with a little sample data, for the
// README and for looking at them while working:
//   cmake --build build --target pelmora-screens && build/tools/pelmora-screens docs/screenshots

#include "DiaryGenerator.h"
#include "core/app/DayArithmetic.h"
#include "ui/app/AppBar.h"
#include "ui/app/AppSession.h"
#include "ui/app/ApplicationSetup.h"
#include "ui/app/HomeScreen.h"
#include "ui/app/MainWindow.h"
#include "ui/app/ModalOverlay.h"
#include "ui/app/RuleLineEdit.h"
#include "ui/app/SideMenu.h"
#include "ui/catalogue/ProductEditor.h"
#include "ui/catalogue/ProductSearchPage.h"
#include "ui/catalogue/ProductsPage.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/diary/EntryEditDialog.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/diary/QuickAddDialog.h"
#include "ui/nutrition/EntryListActions.h"
#include "ui/profile/NormsDialog.h"
#include "ui/profile/ProfileScreen.h"
#include "ui/stats/StatisticsPage.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

void save(QWidget* widget, const QDir& out, const QString& name) {
    QTest::qWait(250); // let animations and queued layouts finish
    const QString path = out.filePath(name + QStringLiteral(".png"));
    if (!widget->grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ApplicationSetup::setIdentity();
    QApplication app(argc, argv);
    ApplicationSetup::prepare(app);
    if (argc < 2) {
        std::fprintf(stderr, "usage: pelmora-screens OUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());

    QTemporaryDir data;
    AppSession session(data.path());
    session.state.currentDay = DayArithmetic::dayNumber(QDateTime::currentDateTime());
    session.loadProfile();

    // A day with a few meals.
    session.state.activeListMode = ListMode::Day;
    const struct {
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
        eat.day = session.state.currentDay;
        eat.clock = m.clock;
        eat.weight = m.weight;
        eat.name = QString::fromUtf8(m.name);
        eat.prote = m.prote;
        eat.fat = m.fat;
        eat.carb = m.carb;
        eat.calo = m.calo;
        session.saveEntry(eat);
    }
    Profile profile = session.state.activeProfile;
    profile.autoCalo = 1;
    profile.dream = 0;
    profile.mobile = 2;
    session.stores.profile.saveProfile(profile);
    session.loadProfile();
    session.state.collapsedSlots = {false, true, false, true, false};

    MainWindow window(session);
    window.show();
    AppState::call(session.state.refreshDay);
    save(&window, out, QStringLiteral("plan-full"));
    session.state.fullView = false;
    AppState::call(session.state.refreshDay);
    save(&window, out, QStringLiteral("plan-short"));
    session.state.fullView = true;
    AppState::call(session.state.refreshDay);
    auto* plan = static_cast<PlanTabPage*>(window.homeScreen()->page(0));
    QTest::qWait(50);
    plan->body()->verticalScrollBar()->setValue(plan->body()->verticalScrollBar()->maximum());
    save(&window, out, QStringLiteral("plan-totals"));
    plan->body()->verticalScrollBar()->setValue(0);
    QMenu* dayMenu = plan->appBar()->openMenu();
    save(dayMenu, out, QStringLiteral("day-menu"));
    dayMenu->close();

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
            session.stores.recipes.createRecipe(recipe, {});
        } else {
            session.stores.products.insertProducts(
                ProductStore::Table::Own,
                {Food{0, QString::fromUtf8(c.name), c.prote, c.fat, c.carb, c.calo}});
        }
    }

    session.state.activeListMode = ListMode::Day;
    session.state.activeMealSlot = 2;
    session.state.entryDialogTitle = QStringLiteral("Добавить");
    ProductSearchPage* search = ProductSearchPage::open(&window, session);
    save(&window, out, QStringLiteral("search"));
    for (const QChar c : QStringLiteral("св"))
        QTest::sendKeyEvent(QTest::Click, search->queryField(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    save(&window, out, QStringLiteral("search-query"));
    const QList<Food>& found = search->results();
    for (int i = 0; i < found.size(); ++i) {
        if (found.at(i).name.startsWith(QStringLiteral("Свекла"))) {
            search->choose(i);
            break;
        }
    }
    save(&window, out, QStringLiteral("quick-add"));
    for (ModalOverlay* dialog : ModalOverlay::openOverlays(&window))
        dialog->close();

    session.state.entryDialogTitle = QStringLiteral("Изменить");
    const QList<Eat> day = session.loadDayEntries();
    EntryEditDialog* edit = EntryEditDialog::open(&window, session, day.value(3));
    save(&window, out, QStringLiteral("entry-edit"));
    edit->openValueDialog(2);
    save(&window, out, QStringLiteral("value-dialog"));
    for (ModalOverlay* dialog : ModalOverlay::openOverlays(&window))
        dialog->close();
    QTest::qWait(50);

    window.homeScreen()->openSideMenu();
    save(&window, out, QStringLiteral("side-menu"));
    window.homeScreen()->sideMenu()->close();
    window.homeScreen()->showTab(2);
    save(&window, out, QStringLiteral("home"));

    // The «Продукты» tab on the base products, filtered, its menu and the product editor.
    session.state.generalProductsSelected = true;
    window.homeScreen()->showTab(4);
    auto* products = static_cast<ProductsPage*>(window.homeScreen()->page(4));
    for (const QChar c : QStringLiteral("сыр"))
        QTest::sendKeyEvent(QTest::Click, products->filterField(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    save(&window, out, QStringLiteral("products"));
    QMenu* productsMenu = products->openMainMenu();
    save(productsMenu, out, QStringLiteral("products-menu"));
    productsMenu->close();
    products->editProduct(0);
    save(&window, out, QStringLiteral("product-editor"));
    for (ModalOverlay* dialog : ModalOverlay::openOverlays(&window))
        dialog->close();
    QTest::qWait(50);

    window.homeScreen()->showTab(0);
    ProfileScreen* profileScreen = ProfileScreen::open(&window, session);
    save(&window, out, QStringLiteral("profile"));
    NormsDialog* norms = NormsDialog::open(profileScreen, session);
    save(&window, out, QStringLiteral("norms-dialog"));
    norms->close();
    profileScreen->closeScreen();
    QTest::qWait(50);

    // Half a year of diary before today, with a few days left out.
    DiaryGenerator::Shape halfYear;
    halfYear.days = 182;
    halfYear.entriesPerDay = 8;
    halfYear.skippedShare = 0.08;
    halfYear.limit = static_cast<double>(session.state.activeProfile.limitCalo);
    halfYear.startWeight = 84;
    halfYear.dailyChange = -0.025;
    DiaryGenerator::fill(session.database.connection(), session.state.currentDay - 1, halfYear);
    auto* statistics = new StatisticsPage(&window, session, StatsRange::All);
    statistics->FullPageOverlay::open();
    save(&window, out, QStringLiteral("statistics"));
    statistics->showRange(StatsRange::Days30);
    save(&window, out, QStringLiteral("statistics-30"));
    statistics->close();
    return 0;
}

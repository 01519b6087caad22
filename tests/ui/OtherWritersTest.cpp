// Another program writes b4.db while the window is open (a second connection, as the sqlite3 shell
// or a script has one): once the window looks (it is activated, a page or day is shown, or the
// half-second look while it is active comes), the screens show what was written, and nothing the
// window writes back afterwards undoes it.

#include "DiaryWindow.h"
#include "TypeText.h"
#include "core/store/SqlAccess.h"
#include "ui/catalogue/ProductSearchPage.h"
#include "ui/catalogue/ProductsPage.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/diary/NoteField.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/kit/StatusMessages.h"
#include "ui/nutrition/EntryListBody.h"
#include "ui/profile/ProfileNumberDialog.h"
#include "ui/profile/ProfileScreen.h"
#include "ui/rations/RationDetailPage.h"
#include "ui/rations/RationsListPage.h"
#include "ui/recipes/RecipesListPage.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/OtherWritersWatch.h"
#include "ui/stats/StatisticsPage.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

namespace {

// The window of the program and another program's connection to its database.
struct TwoWriters : DiaryWindow {
    SQLite::Database other{session.database.path().toStdString(), SQLite::OPEN_READWRITE};
    std::int64_t day = session.day.number();

    TwoWriters() : DiaryWindow({makeEat(QStringLiteral("Каша"), 200, 3, 2, 15, 90, 0)}) {
        other.setBusyTimeout(5000);
    }

    // What the other program runs, a day number in place of "%1".
    void write(const char* sql) {
        QString text = QString::fromUtf8(sql);
        other.exec(text.replace(QStringLiteral("%1"), QString::number(day)).toStdString());
    }

    HomeScreen* home() { return window.homeScreen(); }
    PlanTabPage* plan() { return static_cast<PlanTabPage*>(home()->page(0)); }
    int dayCount() { return plan()->body()->dayEntries().count(); }
    QString shown(QWidget* in, const char* objectName) {
        auto* label = in->findChild<QLabel*>(QString::fromLatin1(objectName));
        return label ? label->text() : QStringLiteral("<none>");
    }
    // The window made inactive and active again, as when the user comes back to it.
    void comeBack() {
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(&window);
    }
    OtherWritersWatch* watch() { return window.findChild<OtherWritersWatch*>(); }
    Profile storedProfile() {
        return Profile::fromRow(
            Sql::rawQuery(session.database.connection(), QStringLiteral("select * from profile")).first());
    }
};

QStringList rationNames(RationsListPage* page) {
    QStringList names;
    for (const TemplateName& ration : page->rations())
        names << ration.name;
    return names;
}

QStringList recipeNames(RecipesListPage* page) {
    QStringList names;
    for (const Name4& recipe : page->recipes())
        names << recipe.name;
    return names;
}

QStringList productNames(ProductsPage* page) {
    QStringList names;
    for (const Food& food : page->products())
        names << food.name;
    return names;
}

} // namespace

TEST(OtherWriters, TheScreensShowWhatAnotherProgramWroteOnceTheWindowLooks) {
    TwoWriters w;
    ASSERT_EQ(w.dayCount(), 1);
    ASSERT_EQ(w.shown(w.plan(), "weightValue"), QStringLiteral("_"));

    // «План» on screen: the user comes back to the window.
    w.write(
        "insert into eat (day, clock, weight, name, prote, fat, carb, calo) "
        "values (%1, 1, 100, 'Гречка', 4.5, 1.2, 30, 165); update notes set weight = 70.5 where day = %1");
    EXPECT_EQ(w.dayCount(), 1) << "not looked for yet";
    w.comeBack();
    EXPECT_EQ(w.dayCount(), 2);
    EXPECT_EQ(w.shown(w.plan(), "weightValue"), QStringLiteral("70.5"));

    // A tab shown again: its page was made before the write.
    w.home()->showTab(1);
    w.home()->showTab(3);
    w.home()->showTab(4);
    auto* products = static_cast<ProductsPage*>(w.home()->page(4));
    products->chooseTable(true);
    w.home()->showTab(0);
    w.write("insert into name2 (name, calo, ratio) values ('Выходные', ' ', ' ');"
            "insert into name4 (name, prote, fat, carb, calo, weight, \"desc\") values ('Окрошка', 1, 2, 3, "
            "4, 0, '');"
            "insert into food (name, prote, fat, carb, calo) values ('0 Шмыга', 1, 2, 3, 4)");
    w.home()->showTab(1);
    EXPECT_TRUE(rationNames(static_cast<RationsListPage*>(w.home()->page(1))).contains(str("Выходные")));
    w.home()->showTab(3);
    EXPECT_TRUE(recipeNames(static_cast<RecipesListPage*>(w.home()->page(3))).contains(str("Окрошка")));
    // The products list is read from the search's rows, which take the write in beside the
    // window: the page is shown again once they have.
    w.home()->showTab(4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return productNames(products).value(0) == str("0 Шмыга"); }))
        << productNames(products).value(0).toStdString();

    // The page on screen while the window stays active: the look of every half second.
    ASSERT_NE(w.watch(), nullptr);
    EXPECT_TRUE(w.watch()->isLookingOften());
    EXPECT_LE(OtherWritersWatch::intervalMs, 1000);
    w.write("update food set name = '0 Шмыга ёжиковая' where name = '0 Шмыга'");
    w.watch()->look();
    EXPECT_TRUE(QTest::qWaitFor([&] { return productNames(products).value(0) == str("0 Шмыга ёжиковая"); }))
        << productNames(products).value(0).toStdString();

    // The profile, read again when the day is shown; its screen follows while open.
    w.home()->showTab(0);
    w.write("update profile set limitCalo = 1800, autoCalo = 0");
    w.session.day.show(w.day + 1);
    EXPECT_EQ(w.session.profile.get().limitCalo, 1800);
    ProfileScreen* screen = ProfileScreen::open(&w.window, w.session);
    EXPECT_EQ(w.shown(screen, "limitValue").trimmed(), QStringLiteral("1800"));
    w.write("update profile set limitCalo = 1700");
    w.watch()->look();
    EXPECT_EQ(w.shown(screen, "limitValue").trimmed(), QStringLiteral("1700"));

    // Not active, the window does not look on its own; activated, it does at once.
    QApplication::setActiveWindow(nullptr);
    EXPECT_FALSE(w.watch()->isLookingOften());
}

// What the window writes back starts from the row as stored now, never from its own older copy.
TEST(OtherWriters, AnEditKeepsWhatAnotherProgramWroteToTheFieldsItLeaves) {
    TwoWriters w;
    w.session.profile.edit([](Profile& p) {
        p.autoCalo = 1;
        p.age = 40;
    });
    const Profile before = w.session.profile.get();

    // Written while the window was not looking: the profile in memory is the old one.
    w.write("update profile set limitCalo = 1800, autoCalo = 0, height = 181");
    ASSERT_EQ(w.session.profile.get(), before);
    ProfileScreen* screen = ProfileScreen::open(&w.window, w.session);
    QTest::mouseClick(screen->findChild<QToolButton*>(QStringLiteral("editAge")), Qt::LeftButton);
    auto* age = w.window.findChild<ProfileNumberDialog*>();
    ASSERT_NE(age, nullptr);
    age->field()->selectAll();
    QTest::keyClicks(age->field(), QStringLiteral("41"));
    QTest::mouseClick(age->saveButton(), Qt::LeftButton);

    const Profile stored = w.storedProfile();
    EXPECT_EQ(stored.age, 41);
    EXPECT_EQ(stored.limitCalo, 1800);
    EXPECT_EQ(stored.autoCalo, 0);
    EXPECT_EQ(stored.height, 181);
    EXPECT_EQ(w.session.profile.get().limitCalo, 1800);
    screen->close();

    // The note field takes another program's note unless the user is changing it.
    auto* note = w.plan()->findChild<NoteField*>(QStringLiteral("noteField"));
    ASSERT_NE(note, nullptr);
    w.write("update notes set note = 'Бег 5 км' where day = %1");
    w.watch()->look();
    EXPECT_EQ(note->text(), str("Бег 5 км"));
    note->setFocus();
    typeText(note, str(", утром"));
    w.write("update notes set note = 'Плавание' where day = %1");
    w.watch()->look();
    EXPECT_EQ(note->text(), str("Бег 5 км, утром")) << "not under the user's typing";

    // A weight set after another program removed the day's row is kept all the same.
    w.write("delete from notes where day = %1");
    w.session.day.setWeight(71.5);
    const QList<RowMap> rows = Sql::rawQuery(w.session.database.connection(),
                                             QStringLiteral("select weight from notes where day = ?"),
                                             {QVariant::fromValue<qint64>(w.day)});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(QStringLiteral("weight")).toDouble(), 71.5);
}

// The ration page stores its totals on closing into the header as it is stored then.
TEST(OtherWriters, AClosedRationKeepsItsNewNameAndARemovedOneStaysRemoved) {
    TwoWriters w;
    TemplateName ration;
    ration.name = QStringLiteral("Будни");
    ration.id =
        w.session.stores.rations.createRation(ration, {makeEat(QStringLiteral("Суп"), 300, 2, 2, 8, 60, 1)});
    RationDetailPage* page = RationDetailPage::open(&w.window, w.session, ration);
    w.other.exec("update name2 set name = 'Рабочие дни'");
    page->back();
    const std::optional<TemplateName> stored = w.session.stores.rations.loadRation(ration.id);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->name, str("Рабочие дни"));
    EXPECT_EQ(stored->calo, QStringLiteral("180"));

    RationDetailPage* again = RationDetailPage::open(&w.window, w.session, ration);
    w.other.exec("delete from eat2; delete from name2");
    again->back();
    EXPECT_FALSE(w.session.stores.rations.loadRation(ration.id).has_value());
}

namespace {

QStringList foundNames(const QList<Food>& foods) {
    QStringList names;
    for (const Food& food : foods)
        names << food.name;
    return names;
}

int messagesTold(QWidget* window) {
    StatusMessages* bars = StatusMessages::of(window);
    return bars->pendingCount() + (bars->currentText().isEmpty() ? 0 : 1);
}

} // namespace

// With the file locked by another program (BEGIN EXCLUSIVE, as a long import in a database
// browser holds it), the search answers every keystroke at once from the rows the connection
// keeps; where nothing is kept yet, it says once that another program holds the file.
TEST(OtherWriters, AnotherProgramsLockLeavesTheSearchAnsweringFromWhatIsKept) {
    TwoWriters w;
    Connection& db = w.session.database.connection();
    // A search that waited for the lock would outlast the test.
    db.setBusyTimeout(600000);
    const QList<Food> unlocked = w.session.stores.products.find(0, ProductSearch::wordsOf(str("Гречка")));
    ASSERT_FALSE(unlocked.isEmpty());

    w.other.exec("BEGIN EXCLUSIVE");
    w.other.exec("insert into food (name, prote, fat, carb, calo) values ('Гречка зелёная', 1, 2, 3, 4)");
    ProductSearchPage* page = ProductSearchPage::open(&w.window, w.session, EntryRoute{});
    typeText(page->queryField(), str("Гречка"));
    EXPECT_FALSE(page->showsPrompt());
    EXPECT_EQ(foundNames(page->results()), foundNames(unlocked)) << "what is kept, while the file is locked";
    EXPECT_EQ(messagesTold(&w.window), 0);

    // Once the lock is gone, the search finds what the other program wrote as soon as its rows
    // have taken it in, without another keystroke.
    w.other.exec("COMMIT");
    typeText(page->queryField(), str(" зел"));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return foundNames(page->results()) == QStringList{str("Гречка зелёная")};
    })) << foundNames(page->results()).join(u'|').toStdString();
    page->close();

    // A first search of a run meets the lock: nothing is kept to answer from.
    TestSession fresh;
    QWidget window;
    window.resize(450, 800);
    window.show();
    fresh->database.connection().setBusyTimeout(600000);
    SQLite::Database holder(fresh->database.path().toStdString(), SQLite::OPEN_READWRITE);
    holder.exec("BEGIN EXCLUSIVE");
    ProductSearchPage* first = ProductSearchPage::open(&window, *fresh, EntryRoute{});
    typeText(first->queryField(), str("Гречка"));
    EXPECT_TRUE(first->showsPrompt());
    EXPECT_EQ(messagesTold(&window), 1) << "told once, not at every letter";
    const QString told = StatusMessages::of(&window)->currentText();
    EXPECT_TRUE(told.startsWith(str("База данных «b4.db» занята другой программой"))) << told.toStdString();
    EXPECT_TRUE(told.contains(str("занята другой программой"))) << told.toStdString();
    holder.exec("ROLLBACK");
    typeText(first->queryField(), str(" "));
    typeText(first->queryField(), str("я"));
    EXPECT_FALSE(first->showsPrompt());
}

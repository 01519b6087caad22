/*
 * Walks through a first day with the program on a fresh data folder: three foods are searched,
 * weighed and saved, then one weight is corrected. The steps go through the window's own pages and
 * dialogs, while the results are read back from the session's day and compared with the total on
 * screen. The day has to be chosen and loaded before the window is shown, and a food can be logged
 * once its meal groups exist.
 */
#include "TestSession.h"
#include "TypeText.h"
#include "core/app/DayArithmetic.h"
#include "core/nutrition/Portion.h"
#include "ui/catalogue/ProductSearchPage.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/entry/EntryEditDialog.h"
#include "ui/entry/QuickAddDialog.h"
#include "ui/entry/ValueDialog.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/nutrition/MealGroupView.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/MainWindow.h"
#include "ui/state/AppSession.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The program as a new user starts it: a fresh data folder, the window, the first frame.
struct NewUser {
    // The order of these members matters: the session opens the folder and the window works on the
    // session, and they are destroyed in reverse.
    TestFolder folder;
    AppSession session{folder.path()};
    MainWindow window{session};

    NewUser() {
        session.day.show(DayArithmetic::dayNumber(QDateTime::currentDateTime()));
        window.loadDay();
        window.show();
        // Loading the day is expected to bring the profile too. A fatal assertion cannot be used
        // in a constructor, so the failure is just recorded.
        if (!session.profile.get().id.has_value())
            ADD_FAILURE() << "the profile was not loaded with the day";
    }
    DayDiaryBody* day() { return static_cast<PlanTabPage*>(window.homeScreen()->page(0))->body(); }

    // Taps the add area of a meal, finds the food by the words and saves `grams` of it.
    void log(int slot, const QString& words, const QString& name, const QString& grams) {
        QWidget* group = day()->groupViews().at(slot);
        QTest::mouseClick(group->findChild<QWidget*>(QStringLiteral("addArea")), Qt::LeftButton);
        auto* search = window.findChild<ProductSearchPage*>();
        // A fatal assertion leaves this function, not the test; the test notices a missing entry
        // when it counts three.
        ASSERT_NE(search, nullptr);
        typeText(search->queryField(), words);
        const QList<Food> found = search->results();
        const auto it =
            std::find_if(found.begin(), found.end(), [&](const Food& f) { return f.name == name; });
        // The words may match several foods, so the exact name decides. Its distance from the
        // start of the results is the row that choose() takes.
        ASSERT_NE(it, found.end()) << name.toStdString();
        search->choose(static_cast<int>(it - found.begin()));
        auto* quickAdd = window.findChild<QuickAddDialog*>();
        ASSERT_NE(quickAdd, nullptr);
        // Selecting first makes the typed grams replace the weight already in the field instead of
        // joining it.
        quickAdd->weightField()->selectAll();
        QTest::keyClicks(quickAdd->weightField(), grams);
        QTest::mouseClick(quickAdd->saveButton(), Qt::LeftButton);
        QTest::qWait(1); // the closed dialogs go at the next turn of the loop
    }
};

// Adds up the portions from the entries themselves, which gives a figure to hold against the label
// of the day.
double kcalOf(const QList<Eat>& entries) {
    double kcal = 0;
    for (const Eat& e : entries)
        kcal += Portion::of(e).kcal;
    return kcal;
}

} // namespace

TEST(DiaryEndToEnd, ANewUserLogsThreeMealsFromTheCatalogueAndCorrectsOne) {
    NewUser user;
    user.log(0, QStringLiteral("гречка"), QStringLiteral("Гречка отварная"), QStringLiteral("200"));
    // Capitals must find «Борщ» as well, so the search may not depend on the case of Cyrillic
    // letters.
    user.log(2, QStringLiteral("БОРЩ"), QStringLiteral("Борщ"), QStringLiteral("300"));
    user.log(4, QStringLiteral("кефир 1"), QStringLiteral("Кефир 1%"), QStringLiteral("250"));

    const QList<Eat> logged = user.session.day.load().entries;
    ASSERT_EQ(logged.size(), 3);
    EXPECT_EQ(logged[0].clock, 0);
    EXPECT_EQ(logged[0].weight, 200);
    EXPECT_EQ(logged[1].name, QStringLiteral("Борщ"));
    EXPECT_EQ(logged[1].clock, 2);
    EXPECT_EQ(logged[2].clock, 4);
    auto totalKcal = [&] { return user.day()->findChild<QLabel*>(QStringLiteral("totalKcal"))->text(); };
    EXPECT_EQ(totalKcal(), QString::number(kcalOf(logged), 'f', 1));
    EXPECT_FALSE(user.session.state.collapsedSlots[2]); // the saved meal is shown open

    // The borscht was a bigger bowl: 300 g → 450 g through the entry's weight.
    MealGroupView* lunch = user.day()->groupViews().at(2);
    QTest::mouseClick(lunch->findChild<QWidget*>(QStringLiteral("entryBody")), Qt::LeftButton);
    auto* edit = user.window.findChild<EntryEditDialog*>();
    ASSERT_NE(edit, nullptr);
    // Index 1 is the weight. Applying the value changes the entry held by the dialog; the stored
    // day follows with save().
    edit->openValueDialog(1);
    auto* value = user.window.findChild<ValueDialog*>();
    ASSERT_NE(value, nullptr);
    value->field()->selectAll();
    QTest::keyClicks(value->field(), QStringLiteral("450"));
    value->apply();
    EXPECT_EQ(edit->entry().weight, 450);
    edit->save();
    QTest::qWait(1);

    const QList<Eat> corrected = user.session.day.load().entries;
    ASSERT_EQ(corrected.size(), 3);
    EXPECT_EQ(corrected[1].weight, 450);
    // The same id shows that the row was changed in place, not deleted and added anew.
    EXPECT_EQ(corrected[1].id, logged[1].id);
    EXPECT_EQ(totalKcal(), QString::number(kcalOf(corrected), 'f', 1));
    // Keeps the comparison of totals from passing on a figure that never moved.
    EXPECT_GT(kcalOf(corrected), kcalOf(logged));
}

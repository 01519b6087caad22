/*
 * Drives the profile screen and its edit dialogs with simulated clicks and key presses, then
 * compares the places that must agree: the text on the screen, the profile held in the session and
 * the row in the database. The fixture stores an optional starting profile before the screen is
 * built, so a test begins with both copies equal. From there a test opens a dialog through its
 * edit button, types into it, and saves or closes it by object name. An edit lives in the dialog
 * until it is saved; a save has to reach the database, the session and the screen, while closing
 * must leave all three alone. The side-menu test builds its own home window, because there the way
 * the screen gets opened is itself under test.
 */
#include "ui/profile/ProfileScreen.h"

#include "TestSession.h"
#include "TypeText.h"
#include "core/profile/CalorieLimit.h"
#include "core/store/SqlAccess.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/profile/CalorieLimitDialog.h"
#include "ui/profile/NormsDialog.h"
#include "ui/profile/NormsTableView.h"
#include "ui/profile/ProfileChoiceDialog.h"
#include "ui/profile/ProfileNumberDialog.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/SideMenu.h"
#include "ui/state/AppSession.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A window with the profile of a fresh database loaded, the profile screen open over it.
struct ProfileFixture {
    // Declared before the window, so it is destroyed after it: the screen opened over the window
    // is handed this session.
    TestSession s;
    QWidget window;
    ProfileScreen* screen = nullptr;

    // The first load supplies the profile that the callback edits, so fields the callback leaves
    // alone keep their default values. The edited copy goes straight to the store, past the
    // session, and so needs the second load to reach memory. The screen is opened last and
    // therefore starts from the final values.
    explicit ProfileFixture(const std::function<void(Profile&)>& stored = {}) {
        s->profile.load();
        if (stored) {
            Profile profile = s->profile.get();
            stored(profile);
            s->stores.profile.saveProfile(profile);
            s->profile.load();
        }
        window.resize(450, 800);
        window.show();
        screen = ProfileScreen::open(&window, *s);
    }

    // Reads the row afresh with SQL, bypassing the copy in the session, so a save that changed
    // memory alone would be noticed. The table must exist and hold a row, since first() may not be
    // called on an empty list.
    Profile storedProfile() {
        return Profile::fromRow(
            Sql::rawQuery(s->database.connection(), QStringLiteral("select * from profile")).first());
    }
    // A running total for the connection, not a count since the last call. Tests take one reading
    // before an action and compare it with a second: an equal number means nothing was written,
    // one more means a single row changed.
    int writes() { return s->database.connection().getTotalChanges(); }

    // A label that can't be found gives a marker text with its name instead of an empty string.
    // Otherwise a test that expects empty text would also pass when the label is absent.
    QString shown(const char* objectName) const {
        auto* label = screen->findChild<QLabel*>(QString::fromLatin1(objectName));
        return label ? label->text() : QStringLiteral("<missing %1>").arg(QString::fromLatin1(objectName));
    }
    // Taps an edit button of the screen and returns the dialog it opened.
    template <typename Dialog>
    Dialog* edit(const char* button) {
        auto* tap = screen->findChild<QToolButton*>(QString::fromLatin1(button));
        if (!tap)
            return nullptr;
        QTest::mouseClick(tap, Qt::LeftButton);
        // The last overlay in the list is taken to be the one just opened. The cast gives null
        // when it is of another type than the test asked for, so callers can check a single
        // pointer for both failures.
        const QList<ModalOverlay*> open = ModalOverlay::openOverlays(&window);
        return open.isEmpty() ? nullptr : qobject_cast<Dialog*>(open.last());
    }
    // Compares pointers without reading the dialog, so it can be asked about a dialog that has
    // just been closed.
    bool isOpen(ModalOverlay* dialog) { return ModalOverlay::openOverlays(&window).contains(dialog); }
};

// Replaces the field's text by typing, as a user would after selecting all of it.
void retype(QLineEdit* field, const QString& text) {
    // The Backspace is what makes an empty text work: with no keys to send, the old content would
    // otherwise remain. It also means that the input rules see the new text grow from an empty
    // field, one key at a time.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// A failed ASSERT returns from this helper alone; the calling test is marked as failed but runs
// on.
void press(QWidget* dialog, const char* objectName) {
    auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(objectName));
    ASSERT_NE(button, nullptr) << objectName;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Joins the four cells of a row with bars, so that one comparison covers the row heading and the
// three nutrients.
QString tableRow(const NormsTableView* table, int row) {
    QStringList cells;
    for (int column = 0; column < 4; ++column)
        cells.append(table->cellText(row, column));
    return cells.join(u'|');
}

} // namespace

// Follows one chain of numbers from the body data to the table. The 1447 for the activity less 20%
// gives 1157, which is also the limit in force because autoCalo is 1. Of that, 30% is 347.1 kcal
// of protein, 20% is 231.4 of fat and 50% is 578.5 of carbohydrate. Divided by 4, 9 and 4 kcal per
// gram they give 86.8, 25.7 and 144.6 g.
TEST(ProfileScreen, ShowsTheProfileWithWhatFollowsFromIt) {
    ProfileFixture f([](Profile& p) {
        p.gender = 0;
        p.age = 21;
        p.height = 170;
        p.weight = 65;
        p.mobile = 0;
        p.dream = 0;
        p.autoCalo = 1;
    });
    EXPECT_EQ(f.shown("genderValue"), QStringLiteral("Женщина"));
    EXPECT_EQ(f.shown("ageValue"), QStringLiteral("21"));
    EXPECT_EQ(f.shown("ageUnit"), QStringLiteral("год"));
    EXPECT_EQ(f.shown("heightUnit"), QStringLiteral("см"));
    EXPECT_EQ(f.shown("weightValue"), QStringLiteral("65.0"));
    EXPECT_EQ(f.shown("activityValue"), QStringLiteral("Без учета активности"));
    EXPECT_EQ(f.shown("activityCalories"), QStringLiteral("1447 Ккал")); // 1446.5: halves round up
    EXPECT_EQ(f.shown("goalValue"), QStringLiteral("Хочу снизить вес"));
    EXPECT_EQ(f.shown("goalLine"), QStringLiteral("1447 - 20% = 1157 Ккал"));
    EXPECT_EQ(f.shown("limitValue"), QStringLiteral("  1157"));
    EXPECT_EQ(f.shown("limitUnit"), QStringLiteral("Ккал"));
    auto* table = f.screen->findChild<NormsTableView*>(QStringLiteral("normsTable"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(tableRow(table, 0), QStringLiteral("  Состав|Б|Ж|У"));
    EXPECT_EQ(tableRow(table, 1), QStringLiteral("  В процентах|30.0|20.0|50.0"));
    EXPECT_EQ(tableRow(table, 2), QStringLiteral("  Килокалориях|347.1|231.4|578.5"));
    EXPECT_EQ(tableRow(table, 3), QStringLiteral("  Граммах|86.8|25.7|144.6"));
}

// Unknown codes are not treated alike: activity and goal show nothing, while gender 3 shows the
// same text as gender 1.
TEST(ProfileScreen, CodesOutsideTheListsShowEmptyText) {
    ProfileFixture f([](Profile& p) {
        p.mobile = 7;
        p.dream = -1;
        p.gender = 3;
    });
    EXPECT_EQ(f.shown("activityValue"), QString());
    EXPECT_EQ(f.shown("goalValue"), QString());
    EXPECT_EQ(f.shown("genderValue"), QStringLiteral("Мужчина"));

    // Nothing is ticked for an unknown activity; saving without a choice stores nothing.
    auto* dialog = f.edit<ProfileChoiceDialog>("editActivity");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->chosen(), -1);
    const int before = f.writes();
    press(dialog, "saveButton");
    EXPECT_FALSE(f.isOpen(dialog));
    EXPECT_EQ(f.writes(), before);
    // The unknown code must survive the save; the dialog's -1 for "no choice" may not end up in
    // the profile.
    EXPECT_EQ(f.s->profile.get().mobile, 7);
}

// Each case opens a new dialog, types key by key and closes without saving, so the cases don't
// affect one another. A key that would break the rule is dropped and the text before it stays,
// which is why "kept" can be shorter than "typed".
TEST(ProfileNumberDialog, InputRulesAndWhenItCanBeSaved) {
    // Age 121 is refused at its third digit and leaves 12, while 104 is accepted. Height 301
    // leaves 30. Weight takes one decimal, so 72.55 leaves 72.5, and it may not pass 300: in 300.5
    // the point is still accepted but the 5 is not, and "300." can be saved. A value of 1 can be
    // typed, as it may be the start of a longer number, but not saved; for weight 1.1 is enough.
    // The age unit follows Russian plurals: 1 год, 2 and 104 года, 12 лет, and лет for an empty
    // field.
    const struct {
        const char* button;
        const char* typed;
        const char* kept;
        bool canSave;
        const char* unit;
    } cases[] = {
        {"editAge", "1", "1", false, "год"},         {"editAge", "2", "2", true, "года"},
        {"editAge", "12", "12", true, "лет"},        {"editAge", "121", "12", true, "лет"},
        {"editAge", "104", "104", true, "года"},     {"editAge", "", "", false, "лет"},
        {"editAge", "4a", "4", true, "года"},        {"editHeight", "1", "1", false, "см"},
        {"editHeight", "2", "2", true, "см"},        {"editHeight", "301", "30", true, "см"},
        {"editWeight", "1", "1", false, "кг"},       {"editWeight", "1.0", "1.0", false, "кг"},
        {"editWeight", "1.1", "1.1", true, "кг"},    {"editWeight", "72.55", "72.5", true, "кг"},
        {"editWeight", "300.5", "300.", true, "кг"},
    };
    ProfileFixture f;
    for (const auto& c : cases) {
        auto* dialog = f.edit<ProfileNumberDialog>(c.button);
        ASSERT_NE(dialog, nullptr) << c.button;
        retype(dialog->field(), QString::fromUtf8(c.typed));
        EXPECT_EQ(dialog->field()->text(), QString::fromUtf8(c.kept)) << c.button << " " << c.typed;
        EXPECT_EQ(dialog->saveButton()->isEnabled(), c.canSave) << c.button << " " << c.typed;
        EXPECT_EQ(dialog->unitLabel()->text(), QString::fromUtf8(c.unit)) << c.button << " " << c.typed;
        press(dialog, "closeButton");
        EXPECT_FALSE(f.isOpen(dialog));
    }
    // The age from the fresh database is still there, although several of the ages typed above
    // could have been saved.
    EXPECT_EQ(f.storedProfile().age, 30);
}

TEST(ProfileNumberDialog, SavingStoresRecomputesAndRedraws) {
    // With autoCalo at 1 the limit is derived from the body data, so the age and weight saves
    // below must move it. With a hand-set limit it would stay put.
    ProfileFixture f([](Profile& p) { p.autoCalo = 1; });
    const std::int64_t limitBefore = f.s->profile.get().limitCalo;

    auto* age = f.edit<ProfileNumberDialog>("editAge");
    ASSERT_NE(age, nullptr);
    EXPECT_EQ(age->field()->text(), QStringLiteral("30"));
    retype(age->field(), QStringLiteral("2"));
    press(age, "saveButton");
    EXPECT_FALSE(f.isOpen(age));
    EXPECT_EQ(f.s->profile.get().age, 2);
    EXPECT_EQ(f.storedProfile().age, 2);
    EXPECT_EQ(f.shown("ageValue"), QStringLiteral("2"));
    EXPECT_EQ(f.shown("ageUnit"), QStringLiteral("года"));

    auto* weight = f.edit<ProfileNumberDialog>("editWeight");
    ASSERT_NE(weight, nullptr);
    EXPECT_EQ(weight->field()->text(), QStringLiteral("65.0"));
    retype(weight->field(), QStringLiteral("80.5"));
    // Return in the field has to do the same as the save button: store the value and close the
    // dialog.
    QTest::keyClick(weight->field(), Qt::Key_Return);
    EXPECT_FALSE(f.isOpen(weight));
    EXPECT_DOUBLE_EQ(f.storedProfile().weight, 80.5);
    EXPECT_EQ(f.shown("weightValue"), QStringLiteral("80.5"));

    // The limit in force follows the new body data at once, in memory and on the screen.
    const std::int64_t limit = CalorieLimit::calculatedLimit(f.s->profile.get());
    // Shows that the new body data really lead to another limit; if they didn't, the two checks
    // below would pass even with a stale value.
    EXPECT_NE(limit, limitBefore);
    EXPECT_EQ(f.s->profile.get().limitCalo, limit);
    EXPECT_EQ(f.shown("limitValue"), QStringLiteral("  ") + QString::number(limit));
}

// Saving compares the choice with the profile: gender 0 confirmed as 0 writes nothing, while 0
// changed to 1 writes exactly one row. The calorie text must change with it, because gender is
// part of the calculation.
TEST(ProfileChoiceDialog, AnUnchangedChoiceStoresNothingAChangedOneIsStored) {
    ProfileFixture f;
    auto* dialog = f.edit<ProfileChoiceDialog>("editGender");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->chosen(), 0);
    const int before = f.writes();
    press(dialog, "saveButton");
    EXPECT_FALSE(f.isOpen(dialog));
    EXPECT_EQ(f.writes(), before);

    const QString caloriesBefore = f.shown("activityCalories");
    dialog = f.edit<ProfileChoiceDialog>("editGender");
    ASSERT_NE(dialog, nullptr);
    press(dialog, "choice1");
    press(dialog, "saveButton");
    EXPECT_FALSE(f.isOpen(dialog));
    EXPECT_EQ(f.writes(), before + 1);
    EXPECT_EQ(f.storedProfile().gender, 1);
    EXPECT_EQ(f.shown("genderValue"), QStringLiteral("Мужчина"));
    EXPECT_NE(f.shown("activityCalories"), caloriesBefore);

    // The pointer to member lets one loop check a different column for each dialog, both in memory
    // and in the database.
    const struct {
        const char* button;
        const char* choice;
        std::int64_t Profile::*field;
        std::int64_t value;
    } choices[] = {{"editActivity", "choice5", &Profile::mobile, 5},
                   {"editGoal", "choice2", &Profile::dream, 2}};
    for (const auto& c : choices) {
        dialog = f.edit<ProfileChoiceDialog>(c.button);
        ASSERT_NE(dialog, nullptr) << c.button;
        press(dialog, c.choice);
        press(dialog, "saveButton");
        EXPECT_EQ(f.s->profile.get().*c.field, c.value) << c.button;
        EXPECT_EQ(f.storedProfile().*c.field, c.value) << c.button;
    }
    EXPECT_EQ(f.shown("activityValue"), QStringLiteral("Очень высокая активность"));
    EXPECT_EQ(f.shown("goalValue"), QStringLiteral("Хочу набрать вес"));
}

// Each dialog is given an edit that would alter the profile if it leaked out. A tap beside the
// card must leave the dialog open, so that a stray touch doesn't discard the input; the close
// button then discards it on purpose.
TEST(ProfileFieldDialog, TheCloseButtonAndATapOutsideChangeNothing) {
    ProfileFixture f([](Profile& p) { p.limitCalo = 1800; });
    const Profile active = f.s->profile.get();
    const Profile stored = f.storedProfile();
    // The gram row is kept for the end of the test, since typing shares redraws a table inside the
    // norms dialog and the one on the screen must not follow.
    const QString table = tableRow(f.screen->findChild<NormsTableView*>(QStringLiteral("normsTable")), 3);
    const int before = f.writes();

    // Compares memory, the stored row and the write count, so even a write of identical values
    // would be caught. The ASSERT leaves the lambda alone, not the whole test.
    const auto check = [&](ModalOverlay* dialog, const char* which) {
        ASSERT_NE(dialog, nullptr) << which;
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(2, 2)); // outside the card
        EXPECT_TRUE(f.isOpen(dialog)) << which;
        press(dialog, "closeButton");
        EXPECT_FALSE(f.isOpen(dialog)) << which;
        EXPECT_EQ(f.s->profile.get(), active) << which;
        EXPECT_EQ(f.storedProfile(), stored) << which;
        EXPECT_EQ(f.writes(), before) << which;
    };
    auto* age = f.edit<ProfileNumberDialog>("editAge");
    retype(age->field(), QStringLiteral("55"));
    check(age, "age");
    auto* gender = f.edit<ProfileChoiceDialog>("editGender");
    press(gender, "choice1");
    check(gender, "gender");
    auto* limit = f.edit<CalorieLimitDialog>("editLimit");
    retype(limit->field(), QStringLiteral("2500"));
    limit->autoBox()->setChecked(true);
    check(limit, "limit");
    auto* norms = f.edit<NormsDialog>("editNorms");
    retype(norms->field(0), QStringLiteral("90"));
    check(norms, "norms");
    EXPECT_EQ(tableRow(f.screen->findChild<NormsTableView*>(QStringLiteral("normsTable")), 3), table);
}

// Covers the switch between a hand-set and a calculated limit. With autoCalo at 0 the weight save
// leaves the 1800 in force, so the dialog first shows 1800 and turns to the calculated number when
// the box is ticked.
TEST(CalorieLimitDialog, TheBoxShowsTheCalculatedLimitAndLocksTheField) {
    ProfileFixture f([](Profile& p) {
        p.autoCalo = 0;
        p.limitCalo = 1800;
    });
    // The weight changed since the limit was set: the box must show the new calculation.
    auto* weight = f.edit<ProfileNumberDialog>("editWeight");
    retype(weight->field(), QStringLiteral("90"));
    press(weight, "saveButton");
    const std::int64_t calculated = CalorieLimit::calculatedLimit(f.s->profile.get());
    // If the calculation happened to give 1800, the checks below could not tell the two limits
    // apart.
    ASSERT_NE(calculated, 1800);

    auto* dialog = f.edit<CalorieLimitDialog>("editLimit");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->autoBox()->isChecked());
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("1800"));
    EXPECT_FALSE(dialog->field()->isReadOnly());

    QTest::mouseClick(dialog->autoBox(), Qt::LeftButton);
    EXPECT_TRUE(dialog->autoBox()->isChecked());
    EXPECT_EQ(dialog->field()->text(), QString::number(calculated));
    EXPECT_TRUE(dialog->field()->isReadOnly());
    // A key typed into the read-only field must be ignored, so the calculated number stays.
    QTest::keyClicks(dialog->field(), QStringLiteral("9"));
    EXPECT_EQ(dialog->field()->text(), QString::number(calculated));

    // Cleared: the calculated number stays as the hand-set limit, and can be typed over.
    QTest::mouseClick(dialog->autoBox(), Qt::LeftButton);
    EXPECT_EQ(dialog->field()->text(), QString::number(calculated));
    EXPECT_FALSE(dialog->field()->isReadOnly());
    EXPECT_EQ(dialog->limit(), calculated);

    // A limit of 1 can be typed but not saved, 2 can. In 5001 the last digit is refused and 500
    // remains. The order matters: 2100 comes last because it is the value left in the field for
    // the save that follows.
    const struct {
        const char* typed;
        const char* kept;
        bool canSave;
    } cases[] = {
        {"1", "1", false}, {"2", "2", true}, {"5001", "500", true}, {"", "", false}, {"2100", "2100", true}};
    for (const auto& c : cases) {
        retype(dialog->field(), QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog->field()->text(), QString::fromLatin1(c.kept)) << c.typed;
        EXPECT_EQ(dialog->saveButton()->isEnabled(), c.canSave) << c.typed;
    }
    press(dialog, "saveButton");
    EXPECT_FALSE(f.isOpen(dialog));
    EXPECT_EQ(f.storedProfile().limitCalo, 2100);
    EXPECT_EQ(f.storedProfile().autoCalo, 0);
    EXPECT_EQ(f.shown("limitValue"), QStringLiteral("  2100"));

    // Ticking the box and saving replaces the hand-set 2100 by the calculated limit. The number
    // worked out earlier still holds, as the body data have not changed since.
    dialog = f.edit<CalorieLimitDialog>("editLimit");
    QTest::mouseClick(dialog->autoBox(), Qt::LeftButton);
    press(dialog, "saveButton");
    EXPECT_EQ(f.storedProfile().autoCalo, 1);
    EXPECT_EQ(f.s->profile.get().limitCalo, calculated);
    EXPECT_EQ(f.shown("limitValue"), QStringLiteral("  ") + QString::number(calculated));
}

// The three fields are shares of their own sum and need not add up to 100. Here 60, 40 and 100
// make 200, hence 30%, 20% and 50%. Of 2000 kcal that is 600, 400 and 1000, or 150, 44.4 and 250
// g.
TEST(NormsDialog, SharesInAnyPartsGiveTheTableAndOnlyPositiveOnesAreSaved) {
    ProfileFixture f([](Profile& p) {
        p.autoCalo = 0;
        p.limitCalo = 2000;
        p.normProto = 33.3;
    });
    auto* dialog = f.edit<NormsDialog>("editNorms");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->field(0)->text(), QStringLiteral("33.3"));
    EXPECT_EQ(dialog->field(1)->text(), QStringLiteral("20.0"));
    EXPECT_EQ(dialog->field(2)->text(), QStringLiteral("50.0"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("normsLimit"))->text(), QStringLiteral("2000 Ккал "));

    retype(dialog->field(0), QStringLiteral("60"));
    retype(dialog->field(1), QStringLiteral("40"));
    retype(dialog->field(2), QStringLiteral("100"));
    EXPECT_EQ(tableRow(dialog->table(), 1), QStringLiteral("  В процентах|30.0|20.0|50.0"));
    EXPECT_EQ(tableRow(dialog->table(), 2), QStringLiteral("  Килокалориях|600.0|400.0|1000.0"));
    EXPECT_EQ(tableRow(dialog->table(), 3), QStringLiteral("  Граммах|150.0|44.4|250.0"));
    EXPECT_TRUE(dialog->saveButton()->isEnabled());

    // An empty or zero share, also written as 0.0, blocks saving, even with the other two filled
    // in. 501 is cut to 50 and 12.34 to 12.3. The last case puts the 40 back, so that the save
    // below stores the shares entered earlier.
    const struct {
        int field;
        const char* typed;
        const char* kept;
        bool canSave;
    } cases[] = {{1, "0", "0", false},       {1, "", "", false},       {1, "501", "50", true},
                 {1, "12.34", "12.3", true}, {1, "0.0", "0.0", false}, {1, "40", "40", true}};
    for (const auto& c : cases) {
        retype(dialog->field(c.field), QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog->field(c.field)->text(), QString::fromLatin1(c.kept)) << c.typed;
        EXPECT_EQ(dialog->saveButton()->isEnabled(), c.canSave) << c.typed;
    }
    press(dialog, "saveButton");
    EXPECT_FALSE(f.isOpen(dialog));
    const Profile stored = f.storedProfile();
    // The shares are stored as typed, not converted to percentages; the grams are worked out from
    // them.
    EXPECT_DOUBLE_EQ(stored.normProto, 60);
    EXPECT_DOUBLE_EQ(stored.normFat, 40);
    EXPECT_DOUBLE_EQ(stored.normCarb, 100);
    EXPECT_DOUBLE_EQ(f.s->profile.get().weightProto, 150);
    EXPECT_DOUBLE_EQ(f.s->profile.get().weightCarb, 250);
    EXPECT_EQ(tableRow(f.screen->findChild<NormsTableView*>(QStringLiteral("normsTable")), 3),
              QStringLiteral("  Граммах|150.0|44.4|250.0"));
}

// Saves one value through each of three kinds of dialog, then opens a second session on the same
// folder, which has nothing but the files to read from. Its limit and protein grams must equal
// those of the first session.
TEST(ProfileScreen, ASaveSurvivesARestart) {
    ProfileFixture f;
    auto* height = f.edit<ProfileNumberDialog>("editHeight");
    retype(height->field(), QStringLiteral("185"));
    press(height, "saveButton");
    auto* norms = f.edit<NormsDialog>("editNorms");
    retype(norms->field(0), QStringLiteral("25.5"));
    press(norms, "saveButton");
    auto* limit = f.edit<CalorieLimitDialog>("editLimit");
    QTest::mouseClick(limit->autoBox(), Qt::LeftButton);
    press(limit, "saveButton");

    AppSession restarted(f.s.folder.path());
    restarted.profile.load();
    const Profile& profile = restarted.profile.get();
    EXPECT_EQ(profile.id, f.s->profile.get().id);
    EXPECT_EQ(profile.height, 185);
    EXPECT_DOUBLE_EQ(profile.normProto, 25.5);
    EXPECT_EQ(profile.autoCalo, 1);
    EXPECT_EQ(profile.limitCalo, f.s->profile.get().limitCalo);
    EXPECT_DOUBLE_EQ(profile.weightProto, f.s->profile.get().weightProto);
    // Repeated saves have to update the one profile row; a second row would make it unclear which
    // profile gets loaded.
    EXPECT_EQ(Sql::rawQuery(restarted.database.connection(), QStringLiteral("select * from profile")).size(),
              1);
}

TEST(ProfileFieldDialog, AFailedStoreKeepsTheDialogOpenAndTheProfileAsItWas) {
    ProfileFixture f;
    // The profile is already in memory and on the screen, so removing the table makes just the
    // coming save fail. The stored row can't be read in this test from here on.
    f.s->database.connection().exec("drop table profile");
    auto* age = f.edit<ProfileNumberDialog>("editAge");
    retype(age->field(), QStringLiteral("45"));
    press(age, "saveButton");
    // The dialog stays open with the input, so the user can try again or give up. Memory and
    // screen must still show 30: a value that could not be stored may not appear as accepted.
    EXPECT_TRUE(f.isOpen(age));
    EXPECT_EQ(f.s->profile.get().age, 30);
    EXPECT_EQ(f.shown("ageValue"), QStringLiteral("30"));
    auto* message = f.window.findChild<QLabel*>(QStringLiteral("statusMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    // The failed save must not leave the dialog stuck: its close button is still there to be
    // pressed.
    press(age, "closeButton");
}

TEST(ProfileScreen, EveryControlHasAName) {
    ProfileFixture f;
    // What a screen reader would say for each button and field: the accessible name or, failing
    // that, the visible text.
    const auto unnamed = [](QWidget* root) {
        QStringList missing;
        const QList<QWidget*> controls = root->findChildren<QWidget*>();
        for (QWidget* w : controls) {
            if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w))
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
            if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
                missing.append(w->objectName() + u' ' + QString::fromLatin1(w->metaObject()->className()));
        }
        return missing.join(u',').toStdString();
    };
    EXPECT_EQ(unnamed(f.screen), "");
    const char* buttons[] = {"editGender", "editAge", "editActivity", "editLimit", "editNorms"};
    for (const char* button : buttons) {
        // The common base type is enough here, since the cast then accepts whichever dialog the
        // button opens.
        auto* dialog = f.edit<ModalOverlay>(button);
        ASSERT_NE(dialog, nullptr) << button;
        EXPECT_EQ(unnamed(dialog), "") << button;
        press(dialog, "closeButton");
    }
}

TEST(ProfileScreen, OpensFromTheSideMenuAndCloses) {
    TestSession s;
    s->profile.load();
    HomeScreen home(*s);
    home.resize(450, 800);
    home.show();

    home.openSideMenu();
    QTest::mouseClick(home.sideMenu()->findChild<QToolButton*>(QStringLiteral("profileItem")),
                      Qt::LeftButton);
    // Choosing the item has to close the menu as well as open the page, so the menu doesn't stay
    // over the profile.
    EXPECT_FALSE(home.sideMenu()->isOpen());
    const QList<FullPageOverlay*> open = FullPageOverlay::openPages(&home);
    // Must stop the test when no page is open, because first() below needs a list that isn't
    // empty.
    ASSERT_EQ(open.size(), 1);
    auto* screen = qobject_cast<ProfileScreen*>(open.first());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->geometry(), home.rect()); // fills the window

    press(screen, "closeButton");
    // Closing has to return to the bare home screen: no page, no dialog, and the side menu not
    // opened again.
    EXPECT_TRUE(FullPageOverlay::openPages(&home).isEmpty());
    EXPECT_TRUE(ModalOverlay::openOverlays(&home).isEmpty());
    EXPECT_FALSE(home.sideMenu()->isOpen());
}

// Types over a selection without clearing the field first, unlike retype. A rule that judged the
// new character against the full old text would refuse it here.
TEST(ProfileFields, ACommaIsTheDecimalPointAndAFullFieldTakesAReplacement) {
    ProfileFixture f([](Profile& p) { p.limitCalo = 2000; });
    // The norm: "33,3" typed is 33.3.
    auto* norms = f.edit<NormsDialog>("editNorms");
    ASSERT_NE(norms, nullptr);
    RuleLineEdit* protein = norms->field(0);
    protein->selectAll();
    typeText(protein, QStringLiteral("33,3"));
    EXPECT_EQ(protein->text(), QStringLiteral("33.3"));
    press(norms, "saveButton");
    EXPECT_DOUBLE_EQ(f.storedProfile().normProto, 33.3);

    // The body weight: "65,5" typed is 65.5.
    auto* weight = f.edit<ProfileNumberDialog>("editWeight");
    ASSERT_NE(weight, nullptr);
    weight->field()->selectAll();
    typeText(weight->field(), QStringLiteral("65,5"));
    press(weight, "saveButton");
    EXPECT_DOUBLE_EQ(f.storedProfile().weight, 65.5);

    // The limit field is full at four digits; a selected digit is still replaced by the one typed.
    auto* limit = f.edit<CalorieLimitDialog>("editLimit");
    ASSERT_NE(limit, nullptr);
    RuleLineEdit* field = limit->field();
    ASSERT_EQ(field->text(), QStringLiteral("2000"));
    // Replacing the first digit of 2000 by 3 gives 3000, still four digits. Typing ends the
    // selection, so the last digit is selected anew before the 5 turns 3000 into 3005.
    field->setSelection(0, 1);
    typeText(field, QStringLiteral("3"));
    EXPECT_EQ(field->text(), QStringLiteral("3000"));
    EXPECT_EQ(limit->limit(), 3000);
    field->setSelection(3, 1);
    typeText(field, QStringLiteral("5"));
    EXPECT_EQ(field->text(), QStringLiteral("3005"));
    press(limit, "saveButton");
    EXPECT_EQ(f.storedProfile().limitCalo, 3005);
}

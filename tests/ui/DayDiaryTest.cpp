/*
 * Runs the day diary of the plan tab in a real window and checks what the user reads after moving
 * between days, entering a weight or note, or adding food. Most tests build a PlanFixture, change
 * the session or its stores, rebuild the page and then look labels and bars up by object name. A
 * change written straight to a store shows only after the session's copy is loaded again, where
 * there is one, and the page is rebuilt. The NormBar tests need no session: they build bars
 * directly and check their figures and geometry.
 */
#include "TestSession.h"
#include "TypeText.h"
#include "core/app/DayArithmetic.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/diary/NormBar.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/diary/WeightDialog.h"
#include "ui/kit/DatePickerDialog.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/kit/Theme.h"
#include "ui/kit/WindowOverlay.h"
#include "ui/state/AppSession.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The "План" tab in a window, on today, with the profile loaded.
struct PlanFixture {
    // Members are destroyed in reverse order, so the window goes first and takes the page, its
    // child, with it while the session they use still exists. Keep the session declared before the
    // window.
    TestSession s;
    QWidget window;
    PlanTabPage* page = nullptr;

    // The day and the profile are set before the page is made, because the first rebuild draws
    // from both.
    PlanFixture() {
        s->day.show(DayArithmetic::dayNumber(QDateTime::currentDateTime()));
        s->profile.load();
        window.resize(450, 800);
        page = new PlanTabPage(*s, &window);
        page->resize(450, 800);
        window.show();
        page->rebuild();
    }
    // Asked of the page at each call, so that no test holds a body pointer of its own across a
    // rebuild.
    DayDiaryBody* body() { return page->body(); }
    QString text(const char* objectName) {
        auto* label = body()->findChild<QLabel*>(QString::fromLatin1(objectName));
        return label ? label->text() : QStringLiteral("<none>");
    }
    bool has(const char* objectName) {
        return body()->findChild<QWidget*>(QString::fromLatin1(objectName)) != nullptr;
    }
    // Nutrients and kcal are per 100 grams and clock is the meal slot, counted from 0. The entry
    // is put on the day now shown and goes straight to the store, so callers rebuild the page to
    // see it.
    void add(const QString& name, double weight, double p, double f, double c, double kcal, int clock) {
        Eat eat = makeEat(name, weight, p, f, c, kcal, clock);
        eat.day = s->day.number();
        s->stores.day.saveEntry(eat);
    }
    QList<NormBar*> bars() { return body()->findChildren<NormBar*>(); }
};

} // namespace

TEST(DayDiary, NavigationTitles) {
    PlanFixture f;
    EXPECT_TRUE(f.text("dayTitle").startsWith(QStringLiteral("Сегодня, ")));
    f.body()->nextDay();
    f.body()->nextDay();
    // Two steps from today, so the title has to be a plain date with its weekday rather than a
    // word such as the one today gets.
    const QDate afterTomorrow = QDate::currentDate().addDays(2);
    const QString expected = QLocale(QLocale::Russian).toString(afterTomorrow, QStringLiteral("dd MMMM, ")) +
                             DayArithmetic::weekdayShort(afterTomorrow.dayOfWeek()) + u'.';
    EXPECT_EQ(f.text("dayTitle"), expected);
    f.body()->previousDay();
    f.body()->previousDay();
    EXPECT_TRUE(f.text("dayTitle").startsWith(QStringLiteral("Сегодня, ")));
}

TEST(DayDiary, DayButtonsEndSelectionModeButTheCalendarDoesNot) {
    PlanFixture f;
    f.s->state.setEntrySelectMode(true);
    f.body()->showDate(QDate(2015, 1, 1));
    EXPECT_TRUE(f.s->state.entrySelectMode());
    // A day number counts days from 1 January 1970, so 1 January 2015 is 16436.
    EXPECT_EQ(f.s->day.number(), QDate(1970, 1, 1).daysTo(QDate(2015, 1, 1)));
    EXPECT_EQ(f.text("dayTitle"), QStringLiteral("01 января, Чт."));
    f.body()->nextDay();
    EXPECT_FALSE(f.s->state.entrySelectMode());
}

TEST(DayDiary, TheCalendarStartsAtTodayWithinItsLimits) {
    PlanFixture f;
    // Moves to tomorrow first: the picker must still open on today, not on the day shown.
    f.body()->nextDay();
    f.body()->openCalendar();
    auto open = ModalOverlay::openOverlays(&f.window);
    // Stops the test unless exactly one overlay is open, since the cast below does not check the
    // type.
    ASSERT_EQ(open.size(), 1);
    auto* picker = static_cast<DatePickerDialog*>(open.first());
    EXPECT_EQ(picker->calendar()->selectedDate(), QDate::currentDate());
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2015, 1, 1));
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2101, 1, 1));
    picker->calendar()->setSelectedDate(QDate(2020, 2, 29));
    picker->accept();
    EXPECT_EQ(f.text("dayTitle"), QStringLiteral("29 февраля, Сб."));
}

TEST(DayDiary, AnEmptyDayShowsNoTotalsNoBalanceNoBars) {
    PlanFixture f;
    // Full view is switched on so that the missing balance and bars can only come from the day
    // being empty, not from the short view.
    f.s->state.setFullView(true);
    f.page->rebuild();
    EXPECT_TRUE(f.has("dayHeader"));
    EXPECT_TRUE(f.has("weightLine"));
    EXPECT_TRUE(f.has("noteField"));
    EXPECT_TRUE(f.has("columnHeader"));
    EXPECT_EQ(f.body()->findChildren<QWidget*>(QStringLiteral("groupHeader")).size(), 5);
    EXPECT_FALSE(f.has("totalsRow"));
    EXPECT_FALSE(f.has("balanceLine"));
    EXPECT_TRUE(f.bars().isEmpty());
}

TEST(DayDiary, TotalsBalanceAndBars) {
    PlanFixture f;
    f.s->state.setFullView(true);
    // The limit passes through three steps: saved to the store, loaded into the session, then
    // drawn by the rebuild further down.
    Profile profile = f.s->profile.get();
    profile.limitCalo = 2000;
    f.s->stores.profile.saveProfile(profile);
    f.s->profile.load();
    // Water has weight but no nutrients, so the sum the balance shares are taken from is zero. The
    // fact must then read 0-0-0.
    f.add(QStringLiteral("Вода"), 500, 0, 0, 0, 0, 0);
    f.page->rebuild();
    EXPECT_EQ(f.text("balanceLine"), QStringLiteral("Баланс БЖУ в %, факт (0-0-0),   план (30-20-50)"));

    // 1000 g at 150 kcal per 100 g is 1500 kcal; with the 500 g of water the day weighs 1500 g.
    // Against the limit of 2000 the calorie bar, the last of four, fills to 1500 / 2000 = 0.75.
    f.add(QStringLiteral("Обед"), 1000, 5, 2, 20, 150, 2);
    f.page->rebuild();
    EXPECT_EQ(f.text("totalWeight"), QStringLiteral("1500"));
    EXPECT_EQ(f.text("totalKcal"), QStringLiteral("1500.0"));
    const QList<NormBar*> bars = f.bars();
    ASSERT_EQ(bars.size(), 4);
    NormBar* kcal = bars.last();
    EXPECT_DOUBLE_EQ(kcal->fill(), 0.75);
    EXPECT_EQ(kcal->valueText(), QStringLiteral("1500/2000 г."));
    EXPECT_EQ(kcal->percentText(), QStringLiteral("75%"));

    // The short view keeps the totals row but drops the balance and the bars, even with entries
    // and a limit present.
    f.s->state.setFullView(false);
    f.page->rebuild();
    EXPECT_TRUE(f.has("totalsRow"));
    EXPECT_FALSE(f.has("balanceLine"));
    EXPECT_TRUE(f.bars().isEmpty());
}

TEST(DayDiary, ANormOfZeroShowsTheFactWithoutPercent) {
    NormBar bar(QStringLiteral("Калории"), Qt::gray, Qt::white, 1234.4, 0);
    EXPECT_EQ(bar.fill(), 0);
    EXPECT_EQ(bar.valueText(), QStringLiteral("1234 г."));
    EXPECT_EQ(bar.percentText(), QString());
    // 90 of 60 is 150%: the percentage tells the excess, while the fill stops at 1.0 so the bar is
    // not painted past its end.
    NormBar over(QStringLiteral("Жиры"), Qt::gray, Qt::white, 90, 60);
    EXPECT_EQ(over.fill(), 1.0);
    EXPECT_EQ(over.percentText(), QStringLiteral("150%"));
}

// The label, the percentage and the figures of a bar keep apart however large the day: the
// percentage moves into the room between the others or gives way, the figures shrink.
TEST(DayDiary, NormBarTextsNeverRunIntoEachOther) {
    // percentShown is compared only at width 214; in narrower bars the percentage may give way
    // sooner, and only overlaps and edges are checked there.
    const struct {
        const char* label;
        double fact;
        double norm;
        bool percentShown;
    } cases[] = {
        {"Калории", 984, 1542, true}, {"Белки", 89, 116, true},          {"Углеводы", 20879, 193, true},
        {"Белки", 169830, 116, true}, {"Калории", 1945053, 1542, false}, {"Углеводы", 99999999, 193, false},
        {"Калории", 2345, 0, false}, // no norm: the fact alone
    };
    for (const int width : {214, 180, 120}) {
        for (const auto& c : cases) {
            // Names the failing case in the test output, for example "Белки 89/116 at 180 px".
            SCOPED_TRACE(QStringLiteral("%1 %2/%3 at %4 px")
                             .arg(c.label)
                             .arg(c.fact)
                             .arg(c.norm)
                             .arg(width)
                             .toStdString());
            NormBar bar(QString::fromUtf8(c.label), Qt::gray, Qt::white, c.fact, c.norm);
            bar.resize(width, 20);
            const NormBar::TextPlaces places = bar.textPlaces();
            const QRect inside = bar.rect();
            EXPECT_TRUE(inside.contains(places.label));
            EXPECT_TRUE(inside.contains(places.value));
            // QRect::right() is the last column inside the rectangle, so a strict "less than"
            // means the two texts share no column.
            EXPECT_LT(places.label.right(), places.value.left());
            // In a bar as wide as a 450-pixel window gives it, the figures are shown whole.
            if (width == 214) {
                // Measured in the font size the bar chose, since the figures may have been shrunk
                // to fit.
                EXPECT_GE(
                    places.value.width(),
                    QFontMetrics(Theme::font(places.valuePixelSize)).horizontalAdvance(bar.valueText()));
                EXPECT_EQ(!places.percent.isEmpty(), c.percentShown);
            }
            if (!places.percent.isEmpty()) {
                EXPECT_TRUE(inside.contains(places.percent));
                EXPECT_LT(places.label.right(), places.percent.left());
                EXPECT_LT(places.percent.right(), places.value.left());
            }
        }
    }
}

TEST(DayDiary, WeightDialogInputAndSave) {
    PlanFixture f;
    EXPECT_EQ(f.text("weightValue"), QStringLiteral("_"));
    WeightDialog* dialog = WeightDialog::open(f.body(), *f.s);
    RuleLineEdit* field = dialog->field();
    EXPECT_EQ(field->text(), QStringLiteral("0"));

    // With the "0" selected, the first typed character replaces it instead of following it.
    field->selectAll();
    // The field takes one decimal: the second 5 is refused and 72.5 stays.
    QTest::keyClicks(field, QStringLiteral("72.55"));
    EXPECT_EQ(field->text(), QStringLiteral("72.5"));
    field->clear();
    // 251 is over the limit of 250, so the last digit is refused and 25 stays. Two backspaces then
    // empty the field, which disables saving.
    QTest::keyClicks(field, QStringLiteral("251"));
    EXPECT_EQ(field->text(), QStringLiteral("25"));
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_FALSE(dialog->saveButton()->isEnabled());
    // The upper limit itself is accepted, and typing it enables the button again.
    QTest::keyClicks(field, QStringLiteral("250"));
    EXPECT_EQ(field->text(), QStringLiteral("250"));
    EXPECT_TRUE(dialog->saveButton()->isEnabled());
    dialog->save();
    EXPECT_EQ(f.text("weightValue"), QStringLiteral("250.0"));
    EXPECT_EQ(f.s->stores.day.loadNotes(f.s->day.number()).weight, 250);
    EXPECT_EQ(f.s->profile.get().weight, 65); // the day's weight is not the profile's

    dialog = WeightDialog::open(f.body(), *f.s);
    dialog->field()->clear();
    // A weight of zero stands for none: after saving, the line shows "_" as on a day never
    // weighed.
    QTest::keyClicks(dialog->field(), QStringLiteral("0"));
    dialog->save();
    EXPECT_EQ(f.text("weightValue"), QStringLiteral("_"));
}

TEST(DayDiary, TheNoteSurvivesADayChange) {
    PlanFixture f;
    f.s->state.setFullView(true);
    f.page->rebuild();
    auto* note = f.body()->findChild<QLineEdit*>(QStringLiteral("noteField"));
    ASSERT_NE(note, nullptr);
    // No explicit write follows: leaving the day has to store the text that is still waiting.
    typeText(note, QStringLiteral("Бег 5 км"));
    f.body()->nextDay();
    // The field is looked up again after each move, because the earlier pointer may belong to a
    // body content that has been replaced.
    EXPECT_EQ(f.body()->findChild<QLineEdit*>(QStringLiteral("noteField"))->text(), QString());
    f.body()->previousDay();
    EXPECT_EQ(f.body()->findChild<QLineEdit*>(QStringLiteral("noteField"))->text(),
              QStringLiteral("Бег 5 км"));
}

TEST(DayDiary, TheScrollPositionSurvivesReloads) {
    PlanFixture f;
    f.s->state.setFullView(true);
    // Five open slots of six entries make thirty rows, enough for the list to scroll well past
    // 300.
    for (int slot = 0; slot < 5; ++slot) {
        f.s->state.collapsedSlots[slot] = false;
        for (int i = 0; i < 6; ++i)
            f.add(QStringLiteral("Еда %1").arg(i), 100, 1, 1, 1, 20, slot);
    }
    f.page->rebuild();
    // Lets the event loop lay out the new rows; until then the scroll range is not up to date.
    QTest::qWait(20);
    QScrollBar* bar = f.body()->verticalScrollBar();
    // A slider position is clamped to the maximum, so with a shorter range 300 could not be set
    // and the checks would mean nothing.
    ASSERT_GT(bar->maximum(), 300);
    bar->setSliderPosition(300);
    bar->triggerAction(QAbstractSlider::SliderMove); // as a drag or the wheel does
    f.page->rebuild();
    QTest::qWait(20);
    EXPECT_EQ(f.body()->verticalScrollBar()->value(), 300);
    f.body()->nextDay(); // an empty day is too short to scroll, and collapses its empty slots
    QTest::qWait(20);
    f.body()->previousDay();
    // The visit to the empty day left slots collapsed; they are opened again so the list is long
    // enough to hold position 300.
    f.s->state.collapsedSlots.fill(false);
    f.page->rebuild();
    QTest::qWait(20);
    EXPECT_EQ(f.body()->verticalScrollBar()->value(), 300);
}

TEST(DayDiary, BothDayButtonsEndSelectionMode) {
    PlanFixture f;
    const struct {
        const char* button;
        int step;
    } buttons[] = {{"previousDay", -1}, {"nextDay", +1}};
    for (const auto& b : buttons) {
        f.s->state.setEntrySelectMode(true);
        // Read anew on each pass, as the first click has already moved the day: the pair goes one
        // day back and then forward to the start.
        const std::int64_t day = f.s->day.number();
        QTest::mouseClick(f.body()->findChild<QWidget*>(QString::fromLatin1(b.button)), Qt::LeftButton);
        EXPECT_FALSE(f.s->state.entrySelectMode()) << b.button;
        EXPECT_EQ(f.s->day.number(), day + b.step) << b.button;
    }
}

TEST(DayDiary, WithoutALimitTheBarsAreaPointsToTheProfile) {
    PlanFixture f;
    f.s->state.setFullView(true);
    ASSERT_EQ(f.s->profile.get().limitCalo, 0); // a new user
    // An entry makes the day non-empty, so the bars can be missing only because there is no limit.
    f.add(QStringLiteral("Кефир"), 200, 3, 1, 4, 40, 0);
    f.page->rebuild();
    EXPECT_TRUE(f.bars().isEmpty());
    auto* hint = f.body()->findChild<QWidget*>(QStringLiteral("profileHint"));
    ASSERT_NE(hint, nullptr);
    const QLabel* text = hint->findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Лимит калорий и нормы БЖУ задаются в профиле"));
    // The label must be at least as wide as its text asks for, or the hint would be cut or
    // wrapped.
    EXPECT_LE(text->sizeHint().width(), text->width()) << "one line";
    QTest::mouseClick(hint, Qt::LeftButton);
    auto* profile = f.window.findChild<WindowOverlay*>(QStringLiteral("profileScreen"));
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->isVisible());
    profile->close();

    // With a limit the bars are back.
    Profile withLimit = f.s->profile.get();
    // The same day and entry as before; only the limit changes, and the hint has to give its place
    // to the four bars.
    withLimit.limitCalo = 2000;
    f.s->stores.profile.saveProfile(withLimit);
    f.s->profile.load();
    f.page->rebuild();
    EXPECT_EQ(f.bars().size(), 4);
    EXPECT_EQ(f.body()->findChild<QWidget*>(QStringLiteral("profileHint")), nullptr);
}

/*
 * Checks that long names and large figures do not push anything out of the main window, and that
 * dialogs keep their widths. WidthsApp builds a TestSession with given entries and shows a
 * MainWindow on it; a test then opens dialogs or pages, calls settle() and measures. Two shared
 * helpers serve the measuring: one walks the window's visible widgets and compares their right
 * edges with its width, the other compares a label's text with its room. A dialog is closed before
 * the next one opens, as a leftover would enter the next measurement.
 */
#include "NameDialogInput.h"
#include "TestSession.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/diary/WeightDialog.h"
#include "ui/entry/EntryEditDialog.h"
#include "ui/entry/QuickAddDialog.h"
#include "ui/kit/ConfirmDialog.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/nutrition/MealGroupView.h"
#include "ui/rations/RationsListPage.h"
#include "ui/recipes/RecipesListPage.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/MainWindow.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/ItemRowsView.h"

#include <QLabel>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

// The program's window on a day with the given entries, every slot open, full view.
struct WidthsApp {
    // The window uses the session, which refers into s, so this order keeps the data alive until
    // the window is gone.
    TestSession s;
    AppSession& session = *s;
    MainWindow window{session};

    explicit WidthsApp(const QList<Eat>& entries) {
        session.day.show(19800);
        session.state.setFullView(true);
        session.state.collapsedSlots = {false, false, false, false, false};
        for (Eat entry : entries) {
            entry.day = session.day.number();
            session.stores.day.saveEntry(entry);
        }
        // The entries are saved first, and no reload is asked for afterwards, so the window must
        // pick them up from the session as it is shown.
        window.show();
        settle();
    }
    void settle() {
        // The short wait gives timers and delayed layouts time to run; without it, sizes could be
        // read before a dialog or a wrapped name has got its final one.
        QTest::qWait(20);
        QCoreApplication::processEvents();
    }
    MealGroupView* group(int slot) const { return window.findChild<DayDiaryBody*>()->groupViews().at(slot); }
};

// Every visible control of the window ends inside it.
void expectNothingWiderThanTheWindow(const MainWindow& window, const char* what) {
    const QList<QWidget*> all = window.findChildren<QWidget*>();
    for (const QWidget* widget : all) {
        if (!widget->isVisible() || widget->objectName() == u"sideMenuDrawer")
            continue;
        // The point at x = width() lies just past the widget's last pixel, so a widget that fills
        // the window ends exactly at window.width() and passes. The left edge is not checked.
        const int right = widget->mapTo(&window, QPoint(widget->width(), 0)).x();
        EXPECT_LE(right, window.width())
            << what << ": " << widget->metaObject()->className() << " " << qPrintable(widget->objectName());
    }
}

// Whether a label shows its whole text on one line.
bool fitsOnOneLine(const QLabel* label) {
    // The text is measured as a single line even if the label wraps, and contentsRect() leaves out
    // the margins, so a title broken onto two lines counts as not fitting.
    return label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width();
}

} // namespace

TEST(LongNames, ANameWithoutSpacesNeverWidensTheDayOrTheDialogs) {
    // One hundred letters without a space give word wrapping no place to break, so the name has to
    // be broken inside the word.
    const QString name = QString(100, u'Т');
    WidthsApp app({makeEat(name, 150, 10, 5, 20, 180, 2)});
    expectNothingWiderThanTheWindow(app.window, "the day");
    const QLabel* shown = app.group(2)->findChild<QLabel*>(QStringLiteral("entryName"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), name);
    EXPECT_GT(shown->height(), 2 * shown->fontMetrics().height()) << "the name wraps onto more lines";

    const struct {
        const char* what;
        std::function<void(WidthsApp&)> open;
    } dialogs[] = {
        {"entry edit",
         [](WidthsApp& a) {
             QTest::mouseClick(a.group(2)->findChild<QWidget*>(QStringLiteral("entryBody")), Qt::LeftButton);
         }},
        {"delete confirmation",
         [](WidthsApp& a) {
             QTest::mouseClick(a.group(2)->findChild<QWidget*>(QStringLiteral("entryEnd")), Qt::LeftButton);
         }},
        {"quick add",
         [&name](WidthsApp& a) {
             QuickAddDialog::open(&a.window, a.session,
                                  {ListMode::Day, a.session.day.number(), 2, QStringLiteral("Добавить")},
                                  makeEat(name, 100, 1, 1, 1, 10, 2));
         }},
    };
    for (const auto& d : dialogs) {
        d.open(app);
        app.settle();
        const QList<ModalOverlay*> open = ModalOverlay::openOverlays(&app.window);
        // Exactly one overlay must be open: none would mean the action did nothing, and two that
        // the previous dialog was still there.
        ASSERT_EQ(open.size(), 1) << d.what;
        EXPECT_LE(open.last()->card()->width(), 400) << d.what;
        expectNothingWiderThanTheWindow(app.window, d.what);
        open.last()->close();
        app.settle();
    }
}

TEST(LongNames, AnUnbrokenNameWrapsInTheItemListsAndEveryRowKeepsItsMenuInTheWindow) {
    WidthsApp app({});
    TemplateName ration;
    ration.name = QStringLiteral("Будни");
    ration.calo = QStringLiteral("1850");
    app.session.stores.rations.createRation(ration, {});
    ration.name = QStringLiteral("Выходные");
    app.session.stores.rations.createRation(ration, {});
    Name4 recipe;
    recipe.name = QStringLiteral("Борщ");
    recipe.calo = 52;
    app.session.stores.recipes.createRecipe(recipe, {});
    recipe.name = QStringLiteral("Винегрет");
    app.session.stores.recipes.createRecipe(recipe, {});
    // The first row of each list renamed, as a user does, to 160 letters without a space.
    const QString longName = QString(160, u'Ж');
    HomeScreen& home = *app.window.homeScreen();
    for (const int tab : {1, 3}) {
        home.showTab(tab);
        app.settle();
        if (auto* rations = qobject_cast<RationsListPage*>(home.page(tab)))
            rations->renameRow(0);
        else
            static_cast<RecipesListPage*>(home.page(tab))->renameRow(0);
        ASSERT_EQ(submitName(&app.window, longName), QString()) << tab;
        app.settle();
    }
    for (const int tab : {1, 3}) {
        auto* page = static_cast<ItemListPage*>(home.page(tab));
        home.showTab(tab);
        for (const bool selecting : {false, true}) {
            SCOPED_TRACE(tab == 1 ? (selecting ? "rations, selecting" : "rations")
                                  : (selecting ? "recipes, selecting" : "recipes"));
            page->setSelectionMode(selecting);
            app.settle();
            ASSERT_EQ(page->items().size(), 2);
            // The rename may have moved the row in the list, so the long name is looked up and not
            // assumed to be at row 0.
            const int longRow = page->items().at(0).name == longName ? 0 : 1;
            ASSERT_EQ(page->items().at(longRow).name, longName);
            expectNothingWiderThanTheWindow(app.window, "the list");
            ItemRowsView* rows = page->rowsView();
            for (int row = 0; row < 2; ++row) {
                const QRect end = rows->partRect(row, ItemRowPart::End);
                // Row parts are given in the viewport's coordinates, so they are mapped from the
                // viewport, not from the view, whose frame could shift them.
                const int endRight = rows->viewport()->mapTo(&app.window, end.topRight()).x();
                EXPECT_LT(endRight, app.window.width()) << "row " << row << ": its menu button or check box";
                EXPECT_GE(end.left(), rows->valueRect(row).right())
                    << "row " << row << ": the value comes first";
                EXPECT_GT(end.width(), 30);
            }
            // There are two rows, so 1 - longRow is the other one. Its height is the measure for
            // how far the long name has wrapped.
            const int shortRow = 1 - longRow;
            EXPECT_GT(rows->rowRect(longRow).height(), 2 * rows->rowRect(shortRow).height())
                << "the long name wraps onto several lines";
        }
        page->setSelectionMode(false);
    }
}

TEST(DialogSizes, ConfirmAndQuestionAre350WideAndTheWeightDialogFollowsTheWindow) {
    WidthsApp app({});
    const QString title = QStringLiteral("Очистиь буфер обмена!.");
    const struct {
        const char* what;
        std::function<ModalOverlay*(WidthsApp&)> open;
        int width;
    } cases[] = {
        {"confirm",
         [](WidthsApp& a) { return ConfirmDialog::confirm(&a.window, QStringLiteral("Удалить?"), [] {}); },
         350},
        {"question",
         [&title](WidthsApp& a) {
             return QuestionDialog::ask(
                 &a.window, title, QStringLiteral("Вы действительно хотите удалить \nвсе?"), [](bool) {});
         },
         350},
        {"weight", [](WidthsApp& a) { return WeightDialog::open(&a.window, a.session); }, 400},
    };
    for (const auto& c : cases) {
        ModalOverlay* dialog = c.open(app);
        app.settle();
        EXPECT_EQ(dialog->card()->width(), c.width) << c.what;
        dialog->close();
        app.settle();
    }
    // The question's title stays on one line.
    QuestionDialog* question = QuestionDialog::ask(&app.window, title, QStringLiteral("?"), [](bool) {});
    app.settle();
    const QLabel* shownTitle = question->findChild<QLabel*>(QStringLiteral("dialogTitle"));
    ASSERT_NE(shownTitle, nullptr);
    EXPECT_TRUE(fitsOnOneLine(shownTitle)) << shownTitle->width();
    question->close();

    // A narrower window than 400 + margins: the weight dialog takes the window's width.
    app.window.setMinimumSize(0, 0);
    // With the minimum size removed, resize() can go down to 380; it could otherwise be held at
    // the window's own minimum width.
    app.window.resize(380, 700);
    WeightDialog* weight = WeightDialog::open(&app.window, app.session);
    app.settle();
    // 400 no longer fits, so the card is the window's width less 24 pixels of margin: 380 - 24 =
    // 356.
    EXPECT_EQ(weight->card()->width(), 380 - 24);
    weight->close();
}

TEST(DialogSizes, FiveDigitKcalOfAGroupAndOfTheDayAreShownWhole) {
    // 2 × 990 g of 900 kcal per 100 g: 17820.0 kcal at "Обед", the day's total the same.
    WidthsApp app({makeEat(QStringLiteral("Масло"), 990, 0, 99, 0, 900, 2),
                   makeEat(QStringLiteral("Жир"), 990, 0, 99, 0, 900, 2)});
    const QLabel* total = app.window.findChild<QLabel*>(QStringLiteral("totalKcal"));
    ASSERT_NE(total, nullptr);
    // Each entry gives 990 × 900 / 100 = 8910 kcal, and two of them 17820. Both are in slot 2, so
    // the group's figure equals the day's.
    EXPECT_EQ(total->text(), QStringLiteral("17820.0"));
    EXPECT_TRUE(fitsOnOneLine(total)) << total->width();
    const QLabel* group = app.group(2)
                              ->findChild<QWidget*>(QStringLiteral("addArea"))
                              ->findChild<QLabel*>(QStringLiteral("kcalValue"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->text(), QStringLiteral("17820.0"));
    EXPECT_TRUE(fitsOnOneLine(group)) << group->width();
}

// The Buffer's sums keep apart however large: each figure of the totals and of a group's header
// ends before the next one begins, and the last one inside the window.
TEST(DialogSizes, LargeSumsOfTheBufferKeepApart) {
    WidthsApp app({});
    // 99,900 g each: sums of six digits and two decimals, kcal of seven digits.
    const QList<Eat> large = {makeEat(QStringLiteral("Масло"), 99900, 90, 99, 90, 899, 0),
                              makeEat(QStringLiteral("Сахар"), 99900, 50, 10, 99, 398, 0),
                              makeEat(QStringLiteral("Орехи"), 99900, 30, 60, 20, 650, 4)};
    // In slot 0 the kcal are 999 × 899 + 999 × 398 = 1295703, and slot 4 adds 999 × 650 = 649350,
    // which makes 1945053 in the totals.
    app.session.buffer.setEntries(large);
    app.window.homeScreen()->showTab(2);
    app.settle();
    QWidget* page = app.window.homeScreen()->page(2);
    const QList<QWidget*> rows = page->findChildren<QWidget*>(QStringLiteral("totalsRow")) +
                                 page->findChildren<QWidget*>(QStringLiteral("headerToggle"));
    int withFigures = 0;
    for (QWidget* row : rows) {
        // Where each figure's text is drawn, left to right.
        QList<std::pair<int, int>> texts;
        for (QLabel* label : row->findChildren<QLabel*>()) {
            // Labels that do not begin with a digit, such as names, are passed over; the count
            // badge is left out by its name, as it is no part of the sums.
            if (label->text().isEmpty() || !label->text().at(0).isDigit() ||
                label->objectName() == u"countBadge")
                continue;
            const int width = label->fontMetrics().horizontalAdvance(label->text());
            // A label can be wider than its text, so the text's own place is worked out. With
            // AlignRight, a label 120 wide at x = 200 holding 80 pixels of text gives 200 + 120 -
            // 80 = 240 to 320.
            const int left = label->mapTo(&app.window, QPoint(0, 0)).x() +
                             ((label->alignment() & Qt::AlignRight) ? label->width() - width : 0);
            texts.append({left, left + width});
        }
        // findChildren() follows the object tree, not the screen; the gaps between neighbours make
        // sense once the figures are sorted by their left edge.
        std::sort(texts.begin(), texts.end());
        if (texts.isEmpty())
            continue; // the header of an empty group
        ++withFigures;
        for (qsizetype i = 1; i < texts.size(); ++i)
            EXPECT_GE(texts[i].first - texts[i - 1].second, 4)
                << qPrintable(row->objectName()) << " figure " << i;
        EXPECT_LE(texts.last().second, app.window.width()) << qPrintable(row->objectName());
    }
    // Without this count the test would also pass if no figure had been found. Slot 0 holds two
    // entries and slot 4 one, so two headers and the totals row are expected.
    EXPECT_EQ(withFigures, 3) << "the totals and the two groups with entries";
    expectNothingWiderThanTheWindow(app.window, "the Buffer");
}

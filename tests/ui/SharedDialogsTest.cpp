/*
 * Drives the small shared interface pieces as a user would and checks what they report back.
 * Buttons are found by object name and clicked, and menu actions are triggered directly. Dialogs
 * answer through a callback, so the tests count its calls and then ask ModalOverlay::openOverlays
 * what still lies over the window. Status bars are moved on by hand with expireCurrent, so no test
 * waits for one to time out. The last test renders the Buffer counter and looks at its pixels.
 */
#include "TestSession.h"
#include "ui/kit/BufferCounter.h"
#include "ui/kit/ConfirmDialog.h"
#include "ui/kit/Icons.h"
#include "ui/kit/MenuItems.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/kit/StatusMessages.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>

#include <gtest/gtest.h>

namespace {

struct DialogsWindow {
    QWidget widget;
    DialogsWindow() {
        widget.resize(450, 800);
        widget.show();
    }
};

// Looks for a QAbstractButton, so push buttons and tool buttons are both found. The ASSERT leaves
// only this helper: after a missing button the calling test runs on.
void click(QWidget* dialog, const char* objectName) {
    auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(objectName));
    ASSERT_NE(button, nullptr) << objectName;
    QTest::mouseClick(button, Qt::LeftButton);
}

// The point is counted from the overlay's own top left corner, three pixels in, and so lies beside
// the dialog's panel as long as the panel keeps off that corner.
void tapOutside(ModalOverlay* dialog) {
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
}

} // namespace

TEST(ConfirmDialog, OnlyDaRunsTheAction) {
    DialogsWindow window;
    const struct {
        const char* press;
        bool runs;
    } cases[] = {{"yesButton", true}, {"noButton", false}, {"closeButton", false}};
    for (const auto& c : cases) {
        int runs = 0;
        // Starts as true, so the false expected below can only come from inside the action.
        bool openWhileRunning = true;
        ConfirmDialog* dialog = ConfirmDialog::confirm(&window.widget, QStringLiteral("Удалить?"), [&] {
            ++runs;
            openWhileRunning = !ModalOverlay::openOverlays(&window.widget).isEmpty();
        });
        click(dialog, c.press);
        EXPECT_EQ(runs, c.runs ? 1 : 0) << c.press;
        EXPECT_TRUE(ModalOverlay::openOverlays(&window.widget).isEmpty()) << c.press;
        if (c.runs) {
            EXPECT_FALSE(openWhileRunning) << "the dialog closes before the action goes on";
        }
    }
}

TEST(ConfirmDialog, ATapOutsideDoesNothing) {
    DialogsWindow window;
    int runs = 0;
    ConfirmDialog* dialog =
        ConfirmDialog::confirm(&window.widget, QStringLiteral("Удалить?"), [&] { ++runs; });
    tapOutside(dialog);
    // Unlike QuestionDialog, where such a tap counts as a no, this dialog stays open and has to be
    // closed by hand.
    EXPECT_EQ(ModalOverlay::openOverlays(&window.widget).size(), 1);
    EXPECT_EQ(runs, 0);
    dialog->close();
}

TEST(ConfirmDialog, AOneCharacterTitleShowsNoHeader) {
    DialogsWindow window;
    ConfirmDialog* plain = ConfirmDialog::confirm(
        &window.widget, QStringLiteral("?"), [] {}, QStringLiteral("x"));
    // findChild finds hidden children too, so null means the title and the close button were not
    // created at all.
    EXPECT_EQ(plain->findChild<QLabel*>(QStringLiteral("dialogTitle")), nullptr);
    EXPECT_EQ(plain->findChild<QToolButton*>(QStringLiteral("closeButton")), nullptr);
    plain->close();
    ConfirmDialog* titled = ConfirmDialog::confirm(
        &window.widget, QStringLiteral("?"), [] {}, QStringLiteral("Да"));
    ASSERT_NE(titled->findChild<QLabel*>(QStringLiteral("dialogTitle")), nullptr);
    EXPECT_EQ(titled->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("Да"));
    titled->close();
}

TEST(QuestionDialog, AnswersYesOnlyForDa) {
    DialogsWindow window;
    const struct {
        const char* press; // null: a tap outside
        bool yes;
    } cases[] = {{"yesButton", true}, {"noButton", false}, {"closeButton", false}, {nullptr, false}};
    for (const auto& c : cases) {
        // An optional tells a missing answer from a no.
        std::optional<bool> answer;
        int answers = 0;
        QuestionDialog* dialog = QuestionDialog::ask(&window.widget, QStringLiteral("Вопрос"),
                                                     QStringLiteral("Да?"), [&](bool yes) {
                                                         answer = yes;
                                                         ++answers;
                                                     });
        if (c.press)
            click(dialog, c.press);
        else
            tapOutside(dialog);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, c.yes) << (c.press ? c.press : "outside");
        EXPECT_EQ(answers, 1);
        EXPECT_TRUE(ModalOverlay::openOverlays(&window.widget).isEmpty());
    }
}

TEST(BufferCounter, CountTextShrinksFromAHundredEntries) {
    TestFolder folder;
    AppSession session(folder.path());
    session.buffer.setEntries(QList<Eat>(99, makeEat(QStringLiteral("Чай"), 200, 0, 0, 0, 1)));
    EXPECT_EQ(BufferCounter(session.buffer).countPixelSize(), 12);
    session.buffer.edit(
        [&](QList<Eat>& buffer) { buffer.append(makeEat(QStringLiteral("Чай"), 200, 0, 0, 0, 1)); });
    // Built after the edit brought the Buffer to 99 + 1 = 100, so this checks the size a new
    // counter starts with, not a change in one already there.
    BufferCounter counter(session.buffer);
    EXPECT_EQ(counter.count(), 100);
    EXPECT_EQ(counter.countPixelSize(), 10);
}

TEST(BufferCounter, LongPressAsksAndClearsOnlyOnYes) {
    DialogsWindow window;
    TestFolder folder;
    AppSession session(folder.path());
    int changes = 0;
    QObject::connect(&session.buffer, &ExchangeBuffer::changed, [&] { ++changes; });
    auto* counter = new BufferCounter(session.buffer, false, &window.widget);
    counter->show();

    counter->longPress(); // an empty Buffer: nothing to ask
    EXPECT_TRUE(ModalOverlay::openOverlays(&window.widget).isEmpty());

    session.buffer.setEntries({makeEat(QStringLiteral("Сыр"), 30, 25, 30, 0, 370)});
    EXPECT_EQ(counter->accessibleName(), QStringLiteral("Буфер обмена: 1")) << "the count follows the Buffer";
    // Filling the Buffer is a change too; from here only what the dialog causes is counted.
    changes = 0;
    counter->longPress();
    auto open = ModalOverlay::openOverlays(&window.widget);
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open.first()->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(),
              QStringLiteral("Очистиь буфер обмена!."));
    click(open.first(), "noButton");
    EXPECT_EQ(session.buffer.entries().size(), 1);
    EXPECT_EQ(changes, 0);

    counter->longPress();
    click(ModalOverlay::openOverlays(&window.widget).first(), "yesButton");
    EXPECT_TRUE(session.buffer.entries().isEmpty());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(counter->accessibleName(), QStringLiteral("Буфер обмена: 0"));
}

TEST(BufferCounter, AShortPressDoesNothing) {
    DialogsWindow window;
    TestFolder folder;
    AppSession session(folder.path());
    session.buffer.setEntries({makeEat(QStringLiteral("Сыр"), 30, 25, 30, 0, 370)});
    auto* counter = new BufferCounter(session.buffer, false, &window.widget);
    counter->show();
    QTest::mouseClick(counter, Qt::LeftButton);
    // Waits 100 ms past the long-press time: a timer left running by the release would have opened
    // the question by then.
    QTest::qWait(BufferCounter::longPressMs + 100);
    EXPECT_TRUE(ModalOverlay::openOverlays(&window.widget).isEmpty());
}

TEST(StatusMessages, TwoMessagesInARowAreBothShown) {
    DialogsWindow window;
    showStatusMessage(&window.widget, QStringLiteral("Первое"));
    showStatusMessage(&window.widget, QStringLiteral("Второе"));
    StatusMessages* bars = StatusMessages::of(&window.widget);
    EXPECT_EQ(bars->currentText(), QStringLiteral("Первое"));
    // The second message waits in a queue; each expireCurrent takes the shown one away and brings
    // up the next, until the text is empty.
    EXPECT_EQ(bars->pendingCount(), 1);
    bars->expireCurrent();
    EXPECT_EQ(bars->currentText(), QStringLiteral("Второе"));
    bars->expireCurrent();
    EXPECT_EQ(bars->currentText(), QString());
}

TEST(StatusMessages, NothingToSaveReplacesTheBarOnScreen) {
    DialogsWindow window;
    showStatusMessage(&window.widget, QStringLiteral("Сохранено 3 продуктов!"));
    showNothingToSave(&window.widget);
    StatusMessages* bars = StatusMessages::of(&window.widget);
    EXPECT_EQ(bars->currentText(), QStringLiteral("Нечего сохранять!"));
    EXPECT_TRUE(bars->currentIsBubble());
    // One expiry empties the bar, so the message about saved products was dropped, not put in the
    // queue behind this one.
    bars->expireCurrent();
    EXPECT_EQ(bars->currentText(), QString());
}

TEST(MenuItems, ViewSwitchNamesTheViewShownAndHandsOverTheOther) {
    // The label starts with the view now shown, short or full, while the callback gets the
    // opposite value: fullView false hands over true.
    const struct {
        bool fullView;
        const char16_t* label;
    } cases[] = {{false, u"Краткий/Полный"}, {true, u"Полный/Краткий"}};
    for (const auto& c : cases) {
        QList<bool> handed;
        QMenu menu;
        QAction* item =
            MenuItems::addViewSwitch(&menu, c.fullView, [&handed](bool full) { handed.append(full); });
        EXPECT_EQ(item->text(), QString::fromUtf16(c.label));
        item->trigger();
        EXPECT_EQ(handed, QList<bool>{!c.fullView});
    }
}

TEST(MenuItems, ADisabledRowDoesNotAct) {
    QMenu menu;
    int chosen = 0;
    QAction* row =
        MenuItems::addTransferRow(&menu, 0xE192, Qt::yellow, MenuItems::Mark::Plus, 0xF1C2, Qt::cyan,
                                  QStringLiteral("Буфер в День"), false, [&] { ++chosen; });
    // The cast relies on addTransferRow returning a QWidgetAction. The click goes straight to its
    // widget, since the row handles the mouse there.
    auto* widget = static_cast<QWidgetAction*>(row)->defaultWidget();
    menu.show();
    QTest::mouseClick(widget, Qt::LeftButton);
    EXPECT_EQ(chosen, 0);
    row->setEnabled(true);
    QTest::mouseClick(widget, Qt::LeftButton);
    EXPECT_EQ(chosen, 1);
}

// The count's digits lie inside the amber disc, up to five of them and beyond: on a light
// background any digit beyond the disc would show.
TEST(BufferCounter, EveryDigitOfTheCountLiesInsideTheDisc) {
    TestFolder folder;
    AppSession session(folder.path());
    // The disc drawn alone serves as a mask: a digit's pixel must fall where it is fully opaque.
    const QImage disc = Icons::pixmap(Icons::Circle, Theme::amber, 30, 1).toImage();
    for (const int count : {7, 99, 100, 999, 1000, 9999, 12000, 99999, 100000}) {
        session.buffer.setEntries(QList<Eat>(count, makeEat(QStringLiteral("Чай"), 200, 0, 0, 0, 1)));
        QWidget light;
        QPalette palette = light.palette();
        palette.setColor(QPalette::Window, Qt::white);
        light.setPalette(palette);
        light.setAutoFillBackground(true);
        auto* counter = new BufferCounter(session.buffer, false, &light);
        // With the counter at the window's origin and the window cut to its size, a pixel of the
        // grab has the same coordinates in the counter.
        light.resize(counter->size());
        const QImage shown = light.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The disc is taken to sit in the middle: in a counter 40 wide, a disc image 30 wide would
        // start at (40 - 30) / 2 = 5.
        const QPoint discAt((counter->width() - disc.width()) / 2, (counter->height() - disc.height()) / 2);
        int digitPixels = 0;
        int outside = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                // A sum above 270 means an average channel above 90, too light for a digit; white
                // gives 765.
                if (c.red() + c.green() + c.blue() > 3 * 90)
                    continue; // amber or the background, not a digit
                ++digitPixels;
                const QPoint inDisc = QPoint(x, y) - discAt;
                // The bounds are tested first, as pixel() may not be asked outside the image. A
                // half-transparent pixel on the disc's rim counts as outside.
                if (!disc.rect().contains(inDisc) || qAlpha(disc.pixel(inDisc)) < 255)
                    ++outside;
            }
        }
        // Without this, a counter that drew no digits would pass the next check.
        EXPECT_GT(digitPixels, 10) << count;
        EXPECT_EQ(outside, 0) << count << ": digits beyond the disc at " << counter->countPixelSize()
                              << " px";
    }
}

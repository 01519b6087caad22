#include "DiaryWindow.h"
#include "ui/buffer/BufferAppBar.h"
#include "ui/buffer/BufferTabPage.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/diary/NoteField.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/diary/WeightLine.h"
#include "ui/kit/BufferCounter.h"
#include "ui/nutrition/EntryListBody.h"
#include "ui/shell/HomeScreen.h"
#include "ui/state/BackgroundWork.h"

#include <QLabel>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <atomic>
#include <gtest/gtest.h>

namespace {

PlanTabPage* planTab(DiaryWindow& w) {
    return static_cast<PlanTabPage*>(w.window.homeScreen()->page(0));
}

QString weightShown(DiaryWindow& w) {
    auto* value = planTab(w)->findChild<QLabel*>(QStringLiteral("weightValue"));
    return value ? value->text() : QString();
}

} // namespace

// Whoever writes, the pages that show the data follow: here the writes go straight to the stores
// and the Buffer, past every page.
TEST(StateOwners, PagesFollowWritesTheyDidNotMake) {
    DiaryWindow w({makeEat(QStringLiteral("Каша"), 200, 3, 2, 15, 90, 0)});
    AppSession& session = w.session;
    EXPECT_EQ(planTab(w)->body()->dayEntries().count(), 1);

    Eat tea = makeEat(QStringLiteral("Чай"), 200, 0, 0, 0, 2, 1);
    tea.day = session.day.number();
    session.stores.day.saveEntry(tea);
    EXPECT_EQ(planTab(w)->body()->dayEntries().count(), 2) << "the day on screen follows at once";

    session.stores.day.updateNotesWeight(session.day.number(), 72.5);
    EXPECT_EQ(weightShown(w), QStringLiteral("72.5"));

    // The Buffer tab is not made yet; the counter on the day's bar follows the Buffer at once.
    auto* counter = planTab(w)->findChild<BufferCounter*>();
    ASSERT_NE(counter, nullptr);
    session.buffer.setEntries({tea, tea});
    EXPECT_EQ(counter->count(), 2);
    EXPECT_EQ(counter->accessibleName(), QStringLiteral("Буфер обмена: 2"));

    w.window.homeScreen()->showTab(2);
    auto* buffer = static_cast<BufferTabPage*>(w.window.homeScreen()->page(2));
    EXPECT_EQ(buffer->body()->model().count(), 2);
    EXPECT_EQ(buffer->appBar()->leadingButton()->text(), QStringLiteral("2"));

    // Changed while hidden: shown when the tab is chosen again, not before.
    w.window.homeScreen()->showTab(0);
    session.buffer.setEntries({tea});
    EXPECT_EQ(buffer->body()->model().count(), 2);
    w.window.homeScreen()->showTab(2);
    EXPECT_EQ(buffer->body()->model().count(), 1);

    // Another day: the page shows it, its weight included.
    w.window.homeScreen()->showTab(0);
    session.day.show(session.day.number() + 1);
    EXPECT_EQ(planTab(w)->body()->dayEntries().count(), 0);
    EXPECT_EQ(weightShown(w), WeightLine::weightText(0));
}

TEST(StateOwners, ANewWeightRedrawsItsLineAndLeavesTheNoteBeingTyped) {
    DiaryWindow w;
    NoteField* note = planTab(w)->findChild<NoteField*>(QStringLiteral("noteField"));
    ASSERT_NE(note, nullptr);
    note->setFocus();
    QTest::keyClicks(note, QStringLiteral("Run 5"));
    w.session.day.setWeight(80);
    EXPECT_EQ(weightShown(w), QStringLiteral("80.0"));
    EXPECT_EQ(planTab(w)->findChild<NoteField*>(QStringLiteral("noteField")), note) << "not rebuilt";
    EXPECT_EQ(note->text(), QStringLiteral("Run 5"));
    EXPECT_EQ(DiaryWindow::focus(), note);
}

// Long work runs on a thread of its own: the thread that started it goes on with its events, reads
// how far it came and is told its end; a stop asked reaches the work.
TEST(BackgroundWork, RunsItsJobOnAnotherThreadAndTellsTheEndOnThisOne) {
    BackgroundWork work;
    std::atomic<bool> release{false};
    QThread* ranOn = nullptr;
    QList<qint64> seen;
    QThread* toldOn = nullptr;
    QObject::connect(&work, &BackgroundWork::progressed,
                     [&](WorkProgress::Stage, qint64 done, qint64) { seen << done; });
    QObject::connect(&work, &BackgroundWork::finished, [&] { toldOn = QThread::currentThread(); });
    work.start([&](const WorkProgress& progress) {
        ranOn = QThread::currentThread();
        progress.tell(WorkProgress::Stage::CopyingRows, 1, 3);
        while (!release)
            QThread::msleep(1);
        progress.tell(WorkProgress::Stage::CopyingRows, 2, 3);
        while (!progress.stopAsked())
            QThread::msleep(1);
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.contains(1); }, 3000));
    EXPECT_TRUE(work.isRunning());
    release = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.contains(2); }, 3000));
    EXPECT_TRUE(work.isRunning()); // until asked to stop
    work.cancel();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !work.isRunning(); }, 3000));
    EXPECT_NE(ranOn, QThread::currentThread());
    EXPECT_EQ(toldOn, QThread::currentThread());
}

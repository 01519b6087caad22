// A database that refuses writes or reads while the window is open: what the user sees, and that
// nothing is lost once it works again.

#include "TestSession.h"
#include "TestSupport.h"
#include "TypeText.h"
#include "core/app/DayArithmetic.h"
#include "core/store/SqlAccess.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/diary/NoteField.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/kit/StatusMessages.h"
#include "ui/shell/HomeScreen.h"
#include "ui/state/AppSession.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

void setReadOnly(AppSession& session, bool readOnly) {
    session.database.connection().exec(readOnly ? "pragma query_only = 1" : "pragma query_only = 0");
}

QString storedNote(AppSession& session, std::int64_t day) {
    const auto rows =
        Sql::rawQuery(session.database.connection(), QStringLiteral("select note from notes where day = ?"),
                      {QVariant::fromValue<qint64>(day)});
    return rows.isEmpty() ? QStringLiteral("<no row>")
                          : rows.first().value(QStringLiteral("note")).toString();
}

int messagesTold(QWidget* window) {
    StatusMessages* bars = StatusMessages::of(window);
    return bars->pendingCount() + (bars->currentText().isEmpty() ? 0 : 1);
}

} // namespace

TEST(DatabaseTrouble, TheNoteIsWrittenAfterAPauseToldOnceAndMarkedUntilSaved) {
    TestSession s;
    s->day.show(DayArithmetic::dayNumber(QDateTime::currentDateTime()));
    s->state.setFullView(true);
    s->profile.load();
    QWidget window;
    window.resize(450, 800);
    auto* page = new PlanTabPage(*s, &window);
    page->resize(450, 800);
    window.show();
    page->rebuild();
    auto* note = page->body()->findChild<NoteField*>(QStringLiteral("noteField"));
    ASSERT_NE(note, nullptr);
    const std::int64_t day = s->day.number();

    // Typing writes nothing yet: the write waits for a pause.
    setReadOnly(*s, true);
    typeText(note, QStringLiteral("Бег 5 км утр"));
    EXPECT_EQ(messagesTold(&window), 0);
    EXPECT_FALSE(note->writeNow());
    EXPECT_EQ(messagesTold(&window), 1); // twelve letters, one failed write, one message
    EXPECT_TRUE(
        StatusMessages::of(&window)->currentText().contains(QStringLiteral("«b4.db» нельзя записать")));
    EXPECT_TRUE(note->isUnsaved());
    EXPECT_EQ(storedNote(*s, day), QString());

    // Still unsaved after leaving the field while the file refuses; saved once it takes writes.
    note->clearFocus();
    note->setFocus();
    note->clearFocus();
    EXPECT_TRUE(note->isUnsaved());
    setReadOnly(*s, false);
    note->setFocus();
    typeText(note, QStringLiteral("о"));
    EXPECT_TRUE(note->writeNow());
    EXPECT_FALSE(note->isUnsaved());
    EXPECT_EQ(storedNote(*s, day), QStringLiteral("Бег 5 км утро"));

    // A change still waiting when the day changes goes to the day it was typed on.
    typeText(note, QStringLiteral("!"));
    page->body()->nextDay();
    EXPECT_EQ(storedNote(*s, day), QStringLiteral("Бег 5 км утро!"));
    EXPECT_EQ(storedNote(*s, day + 1), QString());
}

TEST(DatabaseTrouble, ADayThatCouldNotBeLoadedSaysWhyAndLoadsOnTheNextVisit) {
    TestSession s;
    s->day.show(DayArithmetic::dayNumber(QDateTime::currentDateTime()));
    // The first load of a day makes its notes row: a file that takes no writes refuses it.
    setReadOnly(*s, true);
    HomeScreen home(*s);
    home.resize(450, 800);
    home.show();
    auto* why = home.findChild<QLabel*>(QStringLiteral("listProblem"));
    ASSERT_NE(why, nullptr);
    EXPECT_TRUE(why->text().startsWith(QStringLiteral("В базу данных «b4.db» нельзя записать")))
        << why->text().toStdString();
    EXPECT_TRUE(why->text().endsWith(QStringLiteral("(attempt to write a readonly database)")));
    EXPECT_EQ(home.findChild<QWidget*>(QStringLiteral("dayContent")), nullptr);

    setReadOnly(*s, false);
    home.showTab(1);
    home.showTab(0);
    EXPECT_NE(home.findChild<QWidget*>(QStringLiteral("dayContent")), nullptr);
    EXPECT_TRUE(s->profile.get().id.has_value());
}

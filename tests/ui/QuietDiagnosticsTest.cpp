// What the program writes of the user's data on standard error, which a systemd desktop keeps in
// the user's journal: nothing, unless the user turns its diagnostics on.

#include "ProgramRun.h"
#include "TestSupport.h"
#include "TypeText.h"
#include "core/app/DayArithmetic.h"
#include "core/app/Diagnostics.h"
#include "ui/catalogue/ProductSearchPage.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/diary/WeightDialog.h"
#include "ui/entry/QuickAddDialog.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/MainWindow.h"
#include "ui/state/AppSession.h"

#include <QLoggingCategory>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Every message the program logs while it lives, as a journal would get it.
class LoggedLines {
public:
    LoggedLines() {
        s_lines.clear();
        m_before =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& message) {
                s_lines << QString::fromLatin1(context.category ? context.category : "") + u' ' + message;
            });
    }
    ~LoggedLines() { qInstallMessageHandler(m_before); }
    QString text() const { return s_lines.join(u'\n'); }

private:
    static inline QStringList s_lines;
    QtMessageHandler m_before = nullptr;
};

// The rules in force for one case, the default rules again afterwards.
class LoggingRulesInForce {
public:
    explicit LoggingRulesInForce(const QString& userRules) {
        if (userRules.isEmpty())
            Diagnostics::keepQuiet(); // what the program does at its start
        else
            QLoggingCategory::setFilterRules(userRules);
    }
    ~LoggingRulesInForce() { QLoggingCategory::setFilterRules(QString()); }
};

} // namespace

// A start, a food entered and a body weight typed, in the window as a user does it.
TEST(QuietDiagnostics, TheWindowLogsNoneOfTheUsersDataUnlessDiagnosticsAreTurnedOn) {
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        GTEST_SKIP() << "QT_LOGGING_RULES of this run decide instead";
    const struct {
        QString userRules; // empty: the program's own
        bool logged;
    } cases[] = {{QString(), false}, {QStringLiteral("pelmora.*.debug=true"), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userRules.toStdString());
        const LoggingRulesInForce rules(c.userRules);
        const LoggedLines logged;
        {
            TestFolder folder;
            AppSession session{folder.path()};
            MainWindow window{session};
            session.day.show(DayArithmetic::dayNumber(QDateTime::currentDateTime()));
            window.loadDay();
            window.show();
            auto* day = static_cast<PlanTabPage*>(window.homeScreen()->page(0))->body();

            QTest::mouseClick(day->groupViews().at(2)->findChild<QWidget*>(QStringLiteral("addArea")),
                              Qt::LeftButton);
            auto* search = window.findChild<ProductSearchPage*>();
            ASSERT_NE(search, nullptr);
            typeText(search->queryField(), str("гречка отварная"));
            ASSERT_FALSE(search->results().isEmpty());
            search->choose(0);
            auto* quickAdd = window.findChild<QuickAddDialog*>();
            ASSERT_NE(quickAdd, nullptr);
            quickAdd->weightField()->selectAll();
            QTest::keyClicks(quickAdd->weightField(), QStringLiteral("180"));
            QTest::mouseClick(quickAdd->saveButton(), Qt::LeftButton);
            QTest::qWait(1);
            ASSERT_EQ(session.day.load().entries.size(), 1);

            WeightDialog* weight = WeightDialog::open(day, session);
            weight->field()->selectAll();
            QTest::keyClicks(weight->field(), QStringLiteral("72.5"));
            weight->save();
            ASSERT_EQ(session.day.notes().weight, 72.5);
        }
        const QString text = logged.text();
        for (const QString& data :
             {str("Гречка отварная"), QStringLiteral("weight: 180"), QStringLiteral("72.5"),
              QStringLiteral("Profile("), QStringLiteral("height: 170")})
            EXPECT_EQ(text.contains(data), c.logged) << data.toStdString() << "\n" << text.toStdString();
    }
}

// The program itself: its start (which reads the profile) and its end say nothing, also where the
// session gives no runtime folder (Qt would say it makes one).
TEST(QuietDiagnostics, TheProgramStartsAndEndsWithoutAWord) {
    const struct {
        QString userRules;
        bool runtimeGiven;
        bool profileLogged;
    } cases[] = {
        {QString(), true, false},
        {QString(), false, false},
        {QStringLiteral("pelmora.*.debug=true"), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userRules.toStdString() + (c.runtimeGiven ? "" : " without a runtime folder"));
        TestFolder home;
        TestFolder runtime;
        ProgramRun run(home.path(), c.runtimeGiven ? runtime.path() : QString(), {}, c.userRules);
        run.start();
        ASSERT_TRUE(run.listening()) << run.output();
        ASSERT_EQ(run.endOn(SIGTERM), 0) << run.output();
        EXPECT_EQ(run.text().contains(QStringLiteral("Profile(")), c.profileLogged) << run.output();
        if (!c.profileLogged) {
            EXPECT_EQ(run.text(), QString());
        }
    }
}

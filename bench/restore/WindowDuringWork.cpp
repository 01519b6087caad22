// The window while a backup and a restore of a database of N rows run from its menu, as a user
// starts them: the wall time of each, how often a 16 ms timer of the window's thread got its turn
// and the longest time it waited (the window frozen), and the frames painted meanwhile. The
// restore's question is answered «Да» as soon as it is shown.
//   pelmora_restore_window_bench [ROWS]   (default 1000000)

#include "ui/backup/BackupActions.h"
#include "ui/kit/FileChooser.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/kit/StatusMessages.h"
#include "ui/shell/ApplicationSetup.h"
#include "ui/shell/MainWindow.h"
#include "ui/state/AppSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

class Answering final : public FileChooser {
public:
    QString answer;
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return answer; }
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return answer; }
};

// The window's event loop: a timer due every 16 ms, as an animation's, whose ticks are counted
// with the longest time between two (the window frozen: no paint, no input). Paint events are
// counted too, a frame being the widgets painted one after another.
class LoopWatch final : public QObject {
public:
    explicit LoopWatch(QWidget* window) : m_window(window) {
        qApp->installEventFilter(this);
        m_timer.setInterval(16);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.elapsed();
            ++ticks;
            longestGapMs = std::max(longestGapMs, now - m_lastTick);
            m_lastTick = now;
        });
    }
    void start() {
        ticks = 0;
        frames = 0;
        longestGapMs = 0;
        m_clock.start();
        m_lastTick = 0;
        m_lastPaint = -10;
        m_timer.start();
    }
    void stop() {
        m_timer.stop();
        longestGapMs = std::max(longestGapMs, m_clock.elapsed() - m_lastTick);
    }
    int ticks = 0;
    int frames = 0;
    qint64 longestGapMs = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = event->type() == QEvent::Paint ? qobject_cast<QWidget*>(watched) : nullptr;
        if (widget && widget->window() == m_window && m_clock.isValid()) {
            const qint64 now = m_clock.elapsed();
            if (now - m_lastPaint >= 2)
                ++frames;
            m_lastPaint = now;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_window;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastTick = 0;
    qint64 m_lastPaint = 0;
};

void fill(SQLite::Database& db, int rows) {
    SQLite::Transaction transaction(db);
    SQLite::Statement eat(db, "insert into eat (day, clock, weight, name, prote, fat, carb, calo) "
                              "values (?, ?, 150, ?, 3, 4, 5, 120)");
    const int diary = rows * 7 / 10;
    for (int i = 0; i < diary; ++i) {
        eat.bind(1, 10000 + i / 15);
        eat.bind(2, i % 5);
        eat.bind(3, "Продукт " + std::to_string(i % 5000) + ", тестовый");
        eat.exec();
        eat.reset();
    }
    SQLite::Statement food(db, "insert into food2 (name, prote, fat, carb, calo) values (?, 1, 2, 3, 4)");
    for (int i = 0; i < rows - diary; ++i) {
        food.bind(1, "Продукт " + std::to_string(unsigned(i) * 2654435761u) + ", тестовый");
        food.exec();
        food.reset();
    }
    transaction.commit();
}

// Runs `start` and the event loop until a message bar tells the end.
void measure(const char* what, MainWindow& window, LoopWatch& loop, const std::function<void()>& start) {
    StatusMessages* bars = StatusMessages::of(&window);
    bars->expireCurrent();
    QElapsedTimer clock;
    loop.start();
    clock.start();
    start();
    while (bars->currentText().isEmpty()) {
        for (QuestionDialog* question : ModalOverlay::openOf<QuestionDialog>(&window))
            question->findChild<QPushButton*>(QStringLiteral("yesButton"))->click();
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    loop.stop();
    std::printf("%-8s %6.2f s: %4d ticks of 16 ms, the longest gap %5lld ms; %4d frames painted\n", what,
                clock.nsecsElapsed() / 1e9, loop.ticks, static_cast<long long>(loop.longestGapMs),
                loop.frames);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ApplicationSetup::setIdentity();
    QApplication app(argc, argv);
    ApplicationSetup::prepare(app);
    QLoggingCategory::setFilterRules(QStringLiteral("pelmora.*=false"));
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;

    QTemporaryDir root;
    AppSession session(root.filePath(QStringLiteral("data")));
    fill(session.database.connection(), rows);
    MainWindow window(session);
    window.loadDay();
    window.show();
    LoopWatch loop(&window);
    Answering chooser;
    FileChooser::setCurrent(&chooser);
    chooser.answer = root.filePath(QStringLiteral("backup.db"));
    std::printf("%d rows\n", rows);
    measure("backup", window, loop, [&] { BackupActions::backupDatabase(&window, session); });
    measure("restore", window, loop, [&] { BackupActions::restoreDatabase(&window, session); });
    FileChooser::setCurrent(nullptr);
    return 0;
}

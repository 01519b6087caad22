#include "MainWindow.h"

#include "ApplicationSetup.h"
#include "HomeScreen.h"
#include "core/store/DamagedValues.h"
#include "core/store/DatabaseFile.h"
#include "core/store/SearchIndex.h"
#include "ui/buffer/BufferKeeper.h"
#include "ui/kit/StatusMessages.h"
#include "ui/state/AppSession.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

namespace {

// Calls back once, as soon as the first frame of a window has been painted.
class FirstFrameWatcher final : public QObject {
public:
    FirstFrameWatcher(QWidget* window, std::function<void()> painted)
        : QObject(window), m_window(window), m_painted(std::move(painted)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = event->type() == QEvent::Paint ? qobject_cast<QWidget*>(watched) : nullptr;
        if (widget && widget->window() == m_window && m_painted) {
            qApp->removeEventFilter(this);
            // After this paint has finished and reached the screen.
            QTimer::singleShot(0, m_window, std::exchange(m_painted, nullptr));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_window;
    std::function<void()> m_painted;
};

} // namespace

MainWindow::MainWindow(AppSession& session, QWidget* parent) : QMainWindow(parent), m_session(session) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Pelmora"));
    setMinimumSize(minimumWindowSize);
    resize(initialWindowSize);
    // Rows are read in the middle of building pages: the message waits until that is done.
    DamagedValues::setListener(
        [this] { QMetaObject::invokeMethod(this, &MainWindow::tellDamagedValues, Qt::QueuedConnection); });
    m_home = new HomeScreen(session, this);
    setCentralWidget(m_home);
    m_bufferKeeper = new BufferKeeper(session, this);
}

MainWindow::~MainWindow() {
    DamagedValues::setListener({});
}

void MainWindow::tellDamagedValues() {
    const QStringList rows = DamagedValues::takeNew();
    if (!rows.isEmpty())
        showStatusMessage(this, DamagedValues::message(rows, QString::fromLatin1(DatabaseFile::fileName)));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    m_bufferKeeper->keep();
    QMainWindow::closeEvent(event);
}

void MainWindow::loadDay() {
    m_bufferKeeper->restore();
    bool loaded = true;
    try {
        if (!m_session.profile.isLoaded())
            m_session.profile.load();
        // Read now, so that the first frame shows the day.
        m_session.day.load();
    } catch (const std::exception&) {
        // Told once, by the page shown, in the window's own look: the day's page says it in place
        // of the day and tries again on its next showing. The file itself is left as it is.
        loaded = false;
    }
    m_home->showTab(m_session.state.currentTab);
    new FirstFrameWatcher(this, [this, loaded] {
        ApplicationSetup::setWindowIcon();
        emit firstFramePainted();
        if (!loaded)
            return;
        // The search's names are read while the user looks at the first screen, not on the
        // first keystroke.
        QTimer::singleShot(0, this, [this] {
            try {
                m_session.database.connection().searchIndex().load();
            } catch (const std::exception&) {
                // The first search reads them, and says what is wrong.
            }
        });
    });
}

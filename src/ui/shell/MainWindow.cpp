#include "MainWindow.h"

#include "ApplicationSetup.h"
#include "HomeScreen.h"
#include "OtherWritersWatch.h"
#include "UndoActions.h"
#include "WindowFit.h"
#include "WindowShortcuts.h"
#include "WorkbookDrop.h"
#include "core/app/SettingsFile.h"
#include "core/store/DamagedValues.h"
#include "core/store/DatabaseFile.h"
#include "core/store/SearchIndex.h"
#include "ui/buffer/BufferKeeper.h"
#include "ui/kit/StatusMessages.h"
#include "ui/state/AppSession.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace {

constexpr char geometryKey[] = "window/geometry";

QList<QRect> availableGeometries() {
    QList<QRect> rects;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens)
        rects.append(screen->availableGeometry());
    return rects;
}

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
    placeOnScreen();
    // Rows are read in the middle of building pages: the message waits until that is done.
    DamagedValues::setListener(
        [this] { QMetaObject::invokeMethod(this, &MainWindow::tellDamagedValues, Qt::QueuedConnection); });
    m_home = new HomeScreen(session, this);
    setCentralWidget(m_home);
    m_bufferKeeper = new BufferKeeper(session, this);
    // Other programs may write b4.db while the window is open: the pages follow.
    new OtherWritersWatch(this, session.changes);
    new WorkbookDrop(session, *m_home, this);
    m_undoActions = new UndoActions(this, session);
    new WindowShortcuts(this, *m_home);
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
    keepGeometry();
    QMainWindow::closeEvent(event);
}

QString MainWindow::settingsPath() const {
    return SettingsFile::path(m_session.database.folder());
}

void MainWindow::keepGeometry() {
    // Only the window's place: a settings file that cannot be written costs the next start its
    // size, nothing else, and is not worth a message.
    QSettings settings(settingsPath(), QSettings::IniFormat);
    settings.setValue(QString::fromLatin1(geometryKey), saveGeometry());
}

void MainWindow::placeFirst(const QRect& available) {
    setMinimumSize(WindowFit::minimumOn(available, minimumWindowSize, m_frame));
    const QRect window = WindowFit::first(available, initialWindowSize, m_frame);
    resize(window.size());
    // Where the frame goes: the window manager puts the frame there, not the window inside it.
    move(window.topLeft() - QPoint(m_frame.left(), m_frame.top()));
}

void MainWindow::placeOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), initialWindowSize);
    const QSettings settings(settingsPath(), QSettings::IniFormat);
    const QByteArray kept = settings.value(QString::fromLatin1(geometryKey)).toByteArray();
    if (kept.isEmpty() || !restoreGeometry(kept)) {
        placeFirst(available);
        return;
    }
    // The last run's window, checked against the screens present: the frame comes once shown.
    const QScreen* on = QGuiApplication::screenAt(normalGeometry().center());
    setMinimumSize(
        WindowFit::minimumOn(on ? on->availableGeometry() : available, minimumWindowSize, m_frame));
    if (isMaximized() || isFullScreen())
        return;
    const QRect onScreen = WindowFit::ontoScreens(geometry(), availableGeometries());
    if (onScreen != geometry()) {
        resize(onScreen.size());
        move(onScreen.topLeft());
    }
}

void MainWindow::keepOnScreen() {
    if (!isVisible())
        return;
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    if (m_frameKnown && frame == m_frame)
        return;
    m_frameKnown = true;
    m_frame = frame;
    fitMinimumToScreen();
    if (isMaximized() || isFullScreen())
        return;
    // At a fractional scale the frame's logical size is rounded: a pixel more to be sure.
    const qreal scale = devicePixelRatioF();
    const int slack = frame.isNull() || scale == std::floor(scale) ? 0 : 1;
    const QMargins sure(slack, slack, slack, slack);
    const QRect fitted =
        WindowFit::ontoScreens(outer.marginsAdded(sure), availableGeometries()).marginsRemoved(sure);
    if (fitted == outer)
        return;
    resize(fitted.size().shrunkBy(frame));
    move(fitted.topLeft());
}

void MainWindow::fitMinimumToScreen() {
    if (const QScreen* on = screen())
        setMinimumSize(WindowFit::minimumOn(on->availableGeometry(), minimumWindowSize, m_frame));
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (windowHandle() && !m_screenWatched) {
        m_screenWatched = true;
        // Moved to another screen: only the minimum follows, the user places the window.
        connect(windowHandle(), &QWindow::screenChanged, this, &MainWindow::fitMinimumToScreen);
        // The window manager's frame comes a moment after the window is shown, and the window
        // need not move when it does.
        for (const int ms : {50, 250, 1000})
            QTimer::singleShot(ms, this, &MainWindow::keepOnScreen);
    }
    keepOnScreen();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    keepOnScreen();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    keepOnScreen();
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

#pragma once

#include <QMainWindow>

class AppSession;
class BufferKeeper;
class HomeScreen;
class UndoActions;

// The program's one window, titled Pelmora. The first start opens it at 450 × 800 as far as the
// screen's free space allows; it is never made smaller than 450 × 600 unless the screen is. Its
// size, place and maximised state are kept in the settings beside the data when it closes and
// come back at the next start, onto the screens present then.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QSize minimumWindowSize{450, 600};
    static constexpr QSize initialWindowSize{450, 800};

    explicit MainWindow(AppSession& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    HomeScreen* homeScreen() const { return m_home; }
    BufferKeeper* bufferKeeper() const { return m_bufferKeeper; }
    UndoActions* undoActions() const { return m_undoActions; }

    // Takes up the Buffer of the last run, loads the profile, the first data operation, which
    // opens the database, and then the day, so that the first frame already shows the day: one
    // paint instead of an empty page followed by the day. A database that cannot be opened is
    // told to the user once that frame is on screen, and the window icon is set then too.
    void loadDay();

    // The settings file in the data folder.
    QString settingsPath() const;
    // The window placed as a first start places it on a screen with this free space.
    void placeFirst(const QRect& available);

signals:
    // The first frame loadDay() prepared is on screen: work that waits for it may begin.
    void firstFramePainted();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The geometry of the last run, or else the first start's, before the window is shown.
    void placeOnScreen();
    // Once the window manager's frame is known (it changes as the window is first shown): the
    // frame within a screen's free space and the minimum size within the screen.
    void keepOnScreen();
    void fitMinimumToScreen();
    void keepGeometry();
    // Damaged values met in the database since the last call, told in one message bar.
    void tellDamagedValues();

    AppSession& m_session;
    HomeScreen* m_home = nullptr;
    BufferKeeper* m_bufferKeeper = nullptr;
    UndoActions* m_undoActions = nullptr;
    // The frame last seen around the window: a new one is checked against the screen.
    QMargins m_frame;
    bool m_frameKnown = false;
    bool m_screenWatched = false;
};

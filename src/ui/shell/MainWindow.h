#pragma once

#include <QMainWindow>

class AppSession;
class BufferKeeper;
class HomeScreen;

// The program's one window: title Pelmora, 450 × 800 at start, never smaller than 450 × 600.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QSize minimumWindowSize{450, 600};
    static constexpr QSize initialWindowSize{450, 800};

    explicit MainWindow(AppSession& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    HomeScreen* homeScreen() const { return m_home; }
    BufferKeeper* bufferKeeper() const { return m_bufferKeeper; }

    // Takes up the Buffer of the last run, loads the profile, the first data operation, which
    // opens the database, and then the day, so that the first frame already shows the day: one
    // paint instead of an empty page followed by the day. A database that cannot be opened is
    // told to the user once that frame is on screen, and the window icon is set then too.
    void loadDay();

signals:
    // The first frame loadDay() prepared is on screen: work that waits for it may begin.
    void firstFramePainted();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Damaged values met in the database since the last call, told in one message bar.
    void tellDamagedValues();

    AppSession& m_session;
    HomeScreen* m_home = nullptr;
    BufferKeeper* m_bufferKeeper = nullptr;
};

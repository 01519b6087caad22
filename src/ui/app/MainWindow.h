#pragma once

#include <QMainWindow>

class AppSession;
class HomeScreen;

// The program's one window: title Pelmora, 450 × 800 at start, never smaller than 450 × 600.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QSize minimumWindowSize{450, 600};
    static constexpr QSize initialWindowSize{450, 800};

    explicit MainWindow(AppSession& session, QWidget* parent = nullptr);

    HomeScreen* homeScreen() const { return m_home; }

    // Loads the profile once the first frame is on screen: the first data operation, which opens
    // the database; then the day. A database that cannot be opened is told to the user.
    void loadProfileAfterFirstFrame();

private:
    AppSession& m_session;
    HomeScreen* m_home = nullptr;
};

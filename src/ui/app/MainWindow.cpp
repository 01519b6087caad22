/*
 * Sets up the main window around one HomeScreen and loads the profile a little later, from the
 * event loop, so the window need not wait for the database.
 */
#include "MainWindow.h"

#include "HomeScreen.h"
#include "app/AppSession.h"
#include "store/DatabaseError.h"

#include <QMessageBox>
#include <QTimer>

MainWindow::MainWindow(AppSession& session, QWidget* parent) : QMainWindow(parent), m_session(session) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Pelmora"));
    setMinimumSize(minimumWindowSize);
    resize(initialWindowSize);
    m_home = new HomeScreen(session, this);
    setCentralWidget(m_home);
}

void MainWindow::loadProfileAfterFirstFrame() {
    // A zero timer fires once control is back in the event loop. With the window as context it is
    // dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        try {
            m_session.store.loadProfile();
            // The hooks run only after a successful load, since a throw skips them both.
            // Exceptions must be caught inside this lambda, because Qt does not support their
            // passing through its event loop.
            AppState::call(m_session.state.refreshHome);
            // The day's plan and norm bars follow the profile.
            AppState::call(m_session.state.refreshDay);
        } catch (const DatabaseError& error) {
            QMessageBox::critical(this, QStringLiteral("Pelmora"), error.message());
        } catch (const std::exception& error) {
            QMessageBox::critical(this, QStringLiteral("Pelmora"),
                                  QStringLiteral("Не удалось прочитать профиль из базы данных:\n%1")
                                      .arg(QString::fromUtf8(error.what())));
        }
    });
}

#pragma once

#include <QObject>

#include <csignal>
#include <iterator>

class QSocketNotifier;

// Ends the run as closing the window does when the session ends (SIGTERM at logout, shutdown or
// `kill`), the terminal goes (SIGHUP) or Ctrl+C is pressed (SIGINT): every window is closed, each
// writing what it still keeps (a Buffer change waiting for its write), and the event loop is left
// with status 0, so that all that follows it runs too: the socket and the lock removed, the
// database closed. The handler only writes the signal into a pipe, which is all a handler may
// safely do; the event loop reads it. A second signal of the same kind ends the program at once,
// as if this were not there. One at a time; the handlers before it come back when it goes.
class QuitSignals final : public QObject {
public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;
    Q_DISABLE_COPY_MOVE(QuitSignals)

    static constexpr int handled[] = {SIGTERM, SIGINT, SIGHUP};

private:
    void arrived();

    int m_readEnd = -1;
    QSocketNotifier* m_notifier = nullptr;
    struct sigaction m_before[std::size(handled)]{};
};

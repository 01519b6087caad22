/*
 * Carries a signal from the handler to the event loop through a pipe: writeQuitSignal() puts the
 * signal's number in, the notifier wakes arrived(), and that closes the windows and leaves the
 * loop. The handler can reach only a global, quitPipeWriteEnd, so it must be set before the
 * handlers are installed and stay open until they are gone.
 */
#include "QuitSignals.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcQuitSignals, "pelmora.signals")

namespace {

int quitPipeWriteEnd = -1;

extern "C" void writeQuitSignal(int number) {
    // write() may change errno, and the interrupted code must find its own value again.
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(number);
    // Nothing to do when the pipe is full: a signal is waiting in it already.
    [[maybe_unused]] const ssize_t written = ::write(quitPipeWriteEnd, &byte, 1);
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
    int ends[2];
    // Non-blocking at both ends: neither the handler on a full pipe nor arrived() on an emptied
    // one may hang. Without a pipe no handler is installed, and m_readEnd stays -1 for the
    // destructor.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(lcQuitSignals) << "no pipe for the signals:" << errno;
        return;
    }
    m_readEnd = ends[0];
    quitPipeWriteEnd = ends[1];
    m_notifier = new QSocketNotifier(m_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::arrived);

    struct sigaction action {};
    action.sa_handler = writeQuitSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the second signal finds the default action again.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t i = 0; i < std::size(handled); ++i)
        ::sigaction(handled[i], &action, &m_before[i]);
}

QuitSignals::~QuitSignals() {
    if (m_readEnd < 0)
        return;
    // The former handlers return before the pipe closes, so none of ours writes to a closed
    // descriptor.
    for (std::size_t i = 0; i < std::size(handled); ++i)
        ::sigaction(handled[i], &m_before[i], nullptr);
    delete m_notifier;
    ::close(quitPipeWriteEnd);
    quitPipeWriteEnd = -1;
    ::close(m_readEnd);
}

void QuitSignals::arrived() {
    unsigned char number = 0;
    while (::read(m_readEnd, &number, 1) == 1)
        qCDebug(lcQuitSignals) << "ending on signal" << number;
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

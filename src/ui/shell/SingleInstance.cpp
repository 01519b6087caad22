/*
 * Decides by a lock file whether a start is the first on its data folder, and lets later starts
 * reach the first over a local socket. The constructor derives both file paths from a hash of the
 * folder; without a runtime folder they stay empty and claim() answers Unsure. claim() must come
 * before listen(), which gives up unless the lock is held. Between the two calls a later start
 * finds the lock taken but nobody answering, so it keeps trying to connect. Once listening, the
 * Listener reads requests through socket notifiers on the event loop and calls the raise callback.
 */
#include "SingleInstance.h"

#include "core/app/RuntimeFolder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

Q_LOGGING_CATEGORY(lcInstance, "pelmora.instance")

namespace {

// The newline ends the request: the listener looks for that byte alone and does not compare the
// word before it.
constexpr char raiseRequest[] = "raise\n";
// The running start may still be on its way to listening: a later start keeps trying this long.
constexpr int connectWaitMs = 5000;

bool addressOf(const QByteArray& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // A path exactly as long as sun_path is refused too, because one byte must remain for the
    // terminating null, which the memset has already put there.
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}

} // namespace

// A local stream socket read through the event loop: the raise requests of later starts. Plain
// sockets keep the network library out of every start.
class SingleInstance::Listener final : public QObject {
public:
    Listener(int listening, QByteArray path, std::function<void()> raise, QObject* parent)
        : QObject(parent), m_socket(listening), m_path(std::move(path)), m_raise(std::move(raise)) {
        auto* incoming = new QSocketNotifier(m_socket, QSocketNotifier::Read, this);
        connect(incoming, &QSocketNotifier::activated, this, &Listener::accept);
    }
    ~Listener() override {
        for (const int client : m_clients)
            ::close(client);
        ::close(m_socket);
        ::unlink(m_path.constData());
    }

private:
    void accept() {
        // One activation may stand for several waiting connections, so they are taken until
        // accept4 fails. The listening socket is non-blocking, so an empty queue ends the loop
        // instead of stalling the event loop.
        for (;;) {
            const int client = ::accept4(m_socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (client < 0)
                return;
            m_clients.push_back(client);
            auto* readable = new QSocketNotifier(client, QSocketNotifier::Read, this);
            connect(readable, &QSocketNotifier::activated, this,
                    [this, client, readable] { readFrom(client, readable); });
        }
    }

    // Drains what has arrived and ends the connection on a newline, on the peer's close (0) or on
    // a real error. EAGAIN merely means no more bytes yet: the client stays open and the notifier
    // calls again, so a request may come in pieces.
    void readFrom(int client, QSocketNotifier* readable) {
        char buffer[64];
        bool asked = false;
        ssize_t got = 0;
        while ((got = ::read(client, buffer, sizeof buffer)) > 0)
            asked = asked || std::memchr(buffer, '\n', static_cast<size_t>(got)) != nullptr;
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK) || asked) {
            // The notifier is switched off before its descriptor is closed, since the number may
            // be reused at once. It is emitting the signal that led here, hence deleteLater() and
            // not delete.
            readable->setEnabled(false);
            readable->deleteLater();
            ::close(client);
            m_clients.erase(std::remove(m_clients.begin(), m_clients.end(), client), m_clients.end());
        }
        // The callback runs last, when the client is already closed and out of m_clients.
        if (asked) {
            qCDebug(lcInstance) << "raised for another start";
            m_raise();
        }
    }

    int m_socket;
    // Connections still open; readFrom() takes out those that end, and the destructor closes the
    // rest.
    std::vector<int> m_clients;
    QByteArray m_path;
    std::function<void()> m_raise;
};

SingleInstance::SingleInstance(QString folder, QObject* parent)
    : QObject(parent), m_folder(std::move(folder)) {
    QString problem;
    const QString runtime = RuntimeFolder::path(&problem);
    if (runtime.isEmpty()) {
        qCWarning(lcInstance) << "no runtime folder:" << problem;
        return;
    }
    const QString name = serverName(m_folder);
    m_socketPath = runtime + u'/' + name + QStringLiteral(".socket");
    m_lockPath = runtime + u'/' + name + QStringLiteral(".lock");
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString& folder) {
    const QFileInfo info(folder);
    // The canonical path resolves links and dots, so that different spellings hash alike. It is
    // empty for a folder that does not exist, and then the absolute path stands in.
    const QString canonical = info.canonicalFilePath();
    const QString path = canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex();
    // The name has 32 characters, 8 of prefix and 24 hex digits. With the slash and ".socket" that
    // adds 40 bytes to the runtime folder's path, whatever the data folder's length.
    return QStringLiteral("pelmora-") + QString::fromLatin1(hash.left(24));
}

void SingleInstance::removeEarlierLock() const {
    // Earlier versions kept their lock in the data folder, where a start killed outright left it.
    // Taken, a stale one is removed; one that a running earlier version holds stays.
    const QString earlier = QDir(m_folder).filePath(QStringLiteral("pelmora.lock"));
    // Without this check tryLock() would create the file in the data folder just to remove it
    // again.
    if (!QFileInfo::exists(earlier))
        return;
    QLockFile lock(earlier);
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        lock.unlock();
}

SingleInstance::Start SingleInstance::claim() {
    if (m_lockPath.isEmpty())
        return Start::Unsure;
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // A lock is only ever stale because its process is gone, never because it is old: the
    // program may run for weeks.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        removeEarlierLock();
        return Start::First;
    }
    // LockFailedError means that another process holds the lock. Other errors, such as a folder
    // that cannot be written, say nothing about a running program, so the start goes on without
    // the guard.
    if (m_lock->error() != QLockFile::LockFailedError) {
        qCWarning(lcInstance) << "no lock" << m_lockPath << m_lock->error();
        m_lock.reset();
        return Start::Unsure;
    }
    if (!askRunningToRaise())
        qCWarning(lcInstance) << "the running start did not answer";
    // This start never held the lock, so dropping the object leaves the running start's file in
    // place.
    m_lock.reset();
    return Start::Another;
}

// Tries to connect until the deadline and sends one request. True means that the request was
// written whole, not that the window was raised: no reply is read.
bool SingleInstance::askRunningToRaise() const {
    sockaddr_un address;
    if (!addressOf(QFile::encodeName(m_socketPath), address))
        return false;
    const QDeadlineTimer deadline(connectWaitMs);
    while (!deadline.hasExpired()) {
        // A fresh socket for each attempt, as POSIX leaves a socket's state unspecified after a
        // failed connect.
        const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (connection < 0)
            return false;
        if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            // A write that cannot proceed gives up after one second, so a stuck running start
            // cannot hold this one.
            const timeval patience{1, 0};
            ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
            // Less the terminating null: 6 bytes of the array's 7 are sent.
            const auto length = static_cast<ssize_t>(sizeof raiseRequest - 1);
            const bool sent = ::write(connection, raiseRequest, static_cast<size_t>(length)) == length;
            ::close(connection);
            return sent;
        }
        ::close(connection);
        QThread::msleep(100);
    }
    return false;
}

void SingleInstance::listen(std::function<void()> raise) {
    const QString name = serverName(m_folder);
    const QByteArray path = QFile::encodeName(m_socketPath);
    sockaddr_un address;
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // The lock exists only after claim() gave First; an Unsure start that calls this ends here and
    // runs on without a listener.
    if (!m_lock || listening < 0 || !addressOf(path, address)) {
        qCWarning(lcInstance) << "cannot listen as" << name << std::strerror(errno);
        if (listening >= 0)
            ::close(listening);
        return;
    }
    // A socket file left by a crashed start would keep the name taken: the lock says it is ours.
    ::unlink(path.constData());
    // The mode is narrowed to the owner between bind and listen, because connections are refused
    // until listen() has been called.
    if (::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(listening, 8) != 0) {
        qCWarning(lcInstance) << "cannot listen as" << name << std::strerror(errno);
        ::close(listening);
        return;
    }
    // From here the listener owns the descriptor and the socket file; the failing paths above
    // close the descriptor themselves.
    m_listener = new Listener(listening, path, std::move(raise), this);
    qCDebug(lcInstance) << "listening as" << name;
}

/*
 * Lets one start of the program per data folder run, and has later starts ask it to come forward.
 * claim() takes a lock file in the folder; the start that gets it should then call listen(), which
 * opens a local server. A later start fails to lock, connects to that server and sends a short
 * request. Both sides derive the server name from the folder, so they meet without any other
 * shared setting.
 */
#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QThread>

Q_LOGGING_CATEGORY(lcInstance, "pelmora.instance")

namespace {

constexpr char raiseRequest[] = "raise\n";
// The running start may still be on its way to listening: a later start keeps trying this long.
constexpr int connectWaitMs = 5000;

} // namespace

SingleInstance::SingleInstance(QString folder, QObject* parent)
    : QObject(parent), m_folder(std::move(folder)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString& folder) {
    const QFileInfo info(folder);
    // The canonical path resolves links, so two routes to one folder give the same name. It is
    // empty for a folder that does not exist, hence the fallback to the absolute path.
    const QString canonical = info.canonicalFilePath();
    const QString path = canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex();
    // SHA-256 gives 64 hex digits, of which 24 are kept: with the 8 characters of the prefix the
    // name is always 32 long and has no path separators.
    return QStringLiteral("pelmora-") + QString::fromLatin1(hash.left(24));
}

SingleInstance::Start SingleInstance::claim() {
    // The folder must exist before a lock file can be created in it.
    if (!QDir().mkpath(m_folder))
        return Start::Unsure;
    m_lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(QString::fromLatin1(lockName)));
    // A lock is only ever stale because its process is gone, never because it is old: the
    // program may run for weeks.
    m_lock->setStaleLockTime(0);
    // Does not wait. On success m_lock stays set, and the lock is held for as long as this object
    // lives.
    if (m_lock->tryLock(0))
        return Start::First;
    // LockFailedError means that another process holds the lock. Other errors, such as missing
    // write permission, say nothing about another start, so the answer is Unsure.
    if (m_lock->error() != QLockFile::LockFailedError) {
        qCWarning(lcInstance) << "no lock in" << m_folder << m_lock->error();
        m_lock.reset();
        return Start::Unsure;
    }
    if (!askRunningToRaise())
        qCWarning(lcInstance) << "the running start did not answer";
    m_lock.reset();
    return Start::Another;
}

bool SingleInstance::askRunningToRaise() const {
    const QString name = serverName(m_folder);
    const QDeadlineTimer deadline(connectWaitMs);
    // Retries only while no connection is made: a refused attempt returns quickly and is repeated
    // after 100 ms, about 50 times in 5000 ms. Once connected, the result of the single write is
    // final.
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(1000)) {
            socket.write(raiseRequest);
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return sent;
        }
        QThread::msleep(100);
    }
    return false;
}

// Call only after claim() returned First: removing the server name would otherwise cut off the
// start that is running.
void SingleInstance::listen(std::function<void()> raise) {
    const QString name = serverName(m_folder);
    // A socket file left by a crashed start would keep the name taken: the lock says it is ours.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    // Limits the socket to the same user; it has to be set before listen() to take effect.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this, raise = std::move(raise)] {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [socket, raise] {
                if (!socket->readAll().contains('\n'))
                    return;
                qCDebug(lcInstance) << "raised for another start";
                raise();
            });
        }
    });
    if (m_server->listen(name))
        qCDebug(lcInstance) << "listening as" << name;
    else
        qCWarning(lcInstance) << "cannot listen as" << name << m_server->errorString();
}

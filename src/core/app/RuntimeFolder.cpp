/*
 * Settles on a folder that only this user can enter. path() takes the session's folder when it
 * passes every check and otherwise falls back to privateFolder() in /tmp. provide() puts that same
 * fallback into the environment, where a later path() finds it and checks it like any other.
 * Failure is an empty text, with the reason written through `problem` when the caller gave one.
 */
#include "RuntimeFolder.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void tellProblem(QString* problem, const QString& text) {
    if (problem)
        *problem = text;
}

// The user's alone: a folder, not a link, owned by us, closed to group and others.
bool isPrivateFolder(const struct stat& info) {
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool roomForNames(const QByteArray& folder) {
    // Counted in encoded bytes, not characters, with 1 for the slash: a folder of 66 bytes just
    // fits, 66 + 1 + 40 = 107.
    return folder.size() + 1 + RuntimeFolder::longestName <= RuntimeFolder::longestSocketPath;
}

} // namespace

namespace RuntimeFolder {

QString path(QString* problem) {
    const QByteArray given = qgetenv("XDG_RUNTIME_DIR");
    struct stat info {};
    if (given.startsWith('/') && roomForNames(given) && ::stat(given.constData(), &info) == 0 &&
        isPrivateFolder(info))
        return QFile::decodeName(given);
    return privateFolder(QStringLiteral("/tmp"), problem);
}

void provide() {
    // A variable that is set stays as it is, even when path() would turn its folder down.
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        return;
    const QString own = privateFolder(QStringLiteral("/tmp"));
    if (!own.isEmpty())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(own));
}

QString privateFolder(const QString& base, QString* problem) {
    // The user id in the name gives each user of a shared /tmp a folder of their own.
    const QString folder = base + QStringLiteral("/pelmora-") + QString::number(::geteuid());
    const QByteArray name = QFile::encodeName(folder);
    if (!roomForNames(name)) {
        tellProblem(problem, QStringLiteral("%1: too long for a socket's path").arg(folder));
        return QString();
    }
    // A folder already there is no failure yet: the checks on the opened descriptor decide whether
    // it will do.
    if (::mkdir(name.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        tellProblem(problem,
                    QStringLiteral("%1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
        return QString();
    }
    // Opened without following a link, and checked as opened: nobody swaps it in between.
    const int opened = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (opened < 0) {
        tellProblem(problem, QStringLiteral("%1 is not a folder of ours: %2")
                                 .arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
        return QString();
    }
    struct stat info {};
    // Asked of the descriptor, not the name, so the answer and the fchmod below concern the same
    // folder.
    bool ours = ::fstat(opened, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
    // Ours but opened to others (a umask, a hand's chmod): closed again.
    if (ours && !isPrivateFolder(info))
        ours = ::fchmod(opened, S_IRWXU) == 0;
    ::close(opened);
    if (!ours) {
        tellProblem(problem, QStringLiteral("%1 belongs to another user").arg(folder));
        return QString();
    }
    return folder;
}

} // namespace RuntimeFolder

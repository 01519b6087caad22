#include "KeptFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KeptFile {

namespace {

QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes the descriptor whichever way reading ends.
class OpenFile {
public:
    explicit OpenFile(int descriptor) : m_descriptor(descriptor) {}
    ~OpenFile() {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int descriptor() const { return m_descriptor; }

private:
    int m_descriptor;
};

} // namespace

Read read(const QString& path, qint64 limit) {
    const QByteArray name = QFile::encodeName(path);
    int descriptor = -1;
    do {
        descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        const int error = errno;
        // A file where a folder of the path should be: nothing there either, and the first write
        // tells why it cannot make one.
        if (error == ENOENT || error == ENOTDIR)
            return {Read::Status::Missing, {}, {}};
        // A socket cannot be opened at all.
        if (error == ENXIO)
            return {Read::Status::NotRegular, {}, {}};
        return {Read::Status::CannotOpen, {}, systemText(error)};
    }
    const OpenFile file(descriptor);
    struct stat status {};
    if (::fstat(file.descriptor(), &status) != 0)
        return {Read::Status::CannotOpen, {}, systemText(errno)};
    if (S_ISDIR(status.st_mode))
        return {Read::Status::CannotOpen, {}, systemText(EISDIR)};
    if (!S_ISREG(status.st_mode))
        return {Read::Status::NotRegular, {}, {}};
    if (status.st_size > limit)
        return {Read::Status::TooLarge, {}, {}};

    // At most one byte beyond the limit, whatever the size was when asked.
    QByteArray bytes(static_cast<qsizetype>(limit) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t step =
            ::read(file.descriptor(), bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (step < 0 && errno == EINTR)
            continue;
        if (step < 0)
            return {Read::Status::CannotOpen, {}, systemText(errno)};
        if (step == 0)
            break;
        filled += step;
    }
    if (filled > limit)
        return {Read::Status::TooLarge, {}, {}};
    bytes.truncate(filled);
    return {Read::Status::Read, bytes, {}};
}

QString setAside(const QString& path) {
    const QFileInfo info(path);
    const QString stem = info.completeBaseName() + QStringLiteral("-damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    QString aside = info.dir().filePath(stem + suffix);
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = info.dir().filePath(stem + QStringLiteral("-%1").arg(n) + suffix);
    // rename() of the name itself: a pipe or a device is moved, never opened.
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0)
        return {};
    return aside;
}

} // namespace KeptFile

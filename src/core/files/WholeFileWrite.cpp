#include "WholeFileWrite.h"

#include <QSaveFile>

#include <memory>
#include <vector>

namespace {

// Unbuffered, with every write checked: QSaveFile::commit() renames even when flushing the
// buffer failed half-way (disk full), which would replace the older file with a partial one.
QString writeAll(QSaveFile& file, const QByteArray& bytes) {
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0)
            break;
        written += step;
    }
    if (written != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting(); // the temporary file goes with `file`
        return why;
    }
    return QString();
}

} // namespace

QString writeWholeFile(const QString& path, const QByteArray& bytes) {
    return writeWholeFiles({{path, bytes}});
}

QString writeWholeFiles(const QList<WholeFile>& files, QString* failedPath) {
    std::vector<std::unique_ptr<QSaveFile>> written;
    for (const auto& [path, bytes] : files) {
        written.push_back(std::make_unique<QSaveFile>(path));
        const QString why = writeAll(*written.back(), bytes);
        if (!why.isEmpty()) {
            if (failedPath)
                *failedPath = path;
            return why; // the files written so far are dropped with `written`
        }
    }
    for (const std::unique_ptr<QSaveFile>& file : written) {
        if (!file->commit()) {
            if (failedPath)
                *failedPath = file->fileName();
            return file->errorString();
        }
    }
    return QString();
}

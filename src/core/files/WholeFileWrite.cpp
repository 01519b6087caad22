#include "WholeFileWrite.h"

#include <QSaveFile>

QString writeWholeFile(const QString& path, const QByteArray& bytes) {
    // Unbuffered, with every write checked: QSaveFile::commit() renames even when flushing the
    // buffer failed half-way (disk full), which would replace the older file with a partial one.
    QSaveFile file(path);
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
    if (!file.commit())
        return file.errorString();
    return QString();
}

#include "WorkbookSaver.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace Workbook {

namespace {

SaveResult failure(const QString& path, const QString& message) {
    return {false, message, path};
}

QString cannotSave(const QString& name, const QString& folder, const QString& why) {
    return QStringLiteral("Не удалось сохранить «%1» в папке «%2»: %3").arg(name, folder, why);
}

} // namespace

SaveResult saveWorkbookFile(const QByteArray& bytes, const QString& filePath, int entryCount) {
    const QFileInfo info(filePath);
    const QString name = info.fileName();
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    if (!QDir().mkpath(info.absolutePath()))
        return failure(
            filePath,
            QStringLiteral("Не удалось сохранить «%1»: не удалось создать папку «%2».").arg(name, folder));

    // Unbuffered, with every write checked: QSaveFile::commit() renames even when flushing the
    // buffer failed half-way (disk full), which would replace the older file with a partial one.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(filePath, cannotSave(name, folder, file.errorString()));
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
        return failure(filePath, cannotSave(name, folder, why));
    }
    if (!file.commit())
        return failure(filePath, cannotSave(name, folder, file.errorString()));
    return {true, QStringLiteral("Сохранено %1 продуктов!").arg(entryCount), filePath};
}

SaveResult saveWorkbook(const QByteArray& bytes, const QString& pendingName, int entryCount,
                        const QString& folder) {
    const QString target =
        folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : folder;
    if (target.isEmpty())
        return failure(QString(),
                       QStringLiteral("Не удалось сохранить книгу: не найдена папка «Документы»."));
    // The name becomes one file in that folder, never a path elsewhere.
    const QString trimmed = pendingName.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(u'/') || trimmed.contains(u'\\') || trimmed == u"." ||
        trimmed == u"..")
        return failure(QString(), QStringLiteral("Недопустимое имя файла «%1».").arg(pendingName));
    return saveWorkbookFile(bytes, QDir(target).filePath(pendingName + QStringLiteral(".xlsx")), entryCount);
}

} // namespace Workbook

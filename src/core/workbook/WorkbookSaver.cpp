/*
 * Puts finished workbook bytes on disk and words each outcome for the user. saveWorkbook settles
 * the folder and checks the name, workbookFileName turns the name into a file name, and
 * saveWorkbookFile hands the full path to saveFiles, which makes the folders and leaves the
 * writing to writeWholeFiles. Problems come back up as text, empty meaning success, and end in a
 * SaveResult.
 */
#include "WorkbookSaver.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace Workbook {

namespace {

SaveResult failure(const QString& path, const QString& message) {
    return {false, message, path};
}

QString cannotSave(const QString& name, const QString& folder, const QString& why) {
    // One arg() call fills all three places at once, so a "%1" inside a file name is not taken for
    // a place to fill.
    return QStringLiteral("Не удалось сохранить «%1» в папке «%2»: %3").arg(name, folder, why);
}

} // namespace

QString workbookFileName(const QString& confirmedName) {
    // A break with the blanks around it is one space; so are tabs and other control characters.
    static const QRegularExpression lineBreaks(
        QStringLiteral("[ \\t]*[\\r\\n\\x{2028}\\x{2029}\\x{85}\\x{0B}\\x{0C}]+[ \\t]*|[\\x{00}-\\x{1F}]"));
    QString name = confirmedName;
    // "Plan \r\n week" becomes "Plan week", while two tabs in a row become two spaces, one for
    // each.
    name.replace(lineBreaks, QStringLiteral(" "));
    return name + QStringLiteral(".xlsx");
}

QString saveFiles(const QList<WholeFile>& files) {
    // All folders are made before the first file is written, so a folder that cannot be made stops
    // the save with no file touched; folders already made stay.
    for (const WholeFile& file : files) {
        const QFileInfo info(file.first);
        if (!QDir().mkpath(info.absolutePath()))
            return QStringLiteral("Не удалось сохранить «%1»: не удалось создать папку «%2».")
                .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
    }
    QString failed;
    const QString why = writeWholeFiles(files, &failed);
    if (why.isEmpty())
        return QString();
    const QFileInfo info(failed);
    return cannotSave(info.fileName(), QDir::toNativeSeparators(info.absolutePath()), why);
}

SaveResult saveWorkbookFile(const QByteArray& bytes, const QString& filePath, int entryCount) {
    const QString problem = saveFiles({{filePath, bytes}});
    if (!problem.isEmpty())
        return failure(filePath, problem);
    return {true, QStringLiteral("Сохранено %1 продуктов!").arg(entryCount), filePath};
}

SaveResult saveWorkbook(const QByteArray& bytes, const QString& confirmedName, int entryCount,
                        const QString& folder) {
    const QString target =
        folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : folder;
    // Qt returns an empty path when it cannot determine the location.
    if (target.isEmpty())
        return failure(QString(),
                       QStringLiteral("Не удалось сохранить книгу: не найдена папка «Документы»."));
    // The name becomes one file in that folder, never a path elsewhere.
    const QString trimmed = confirmedName.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(u'/') || trimmed.contains(u'\\') || trimmed == u"." ||
        trimmed == u"..")
        return failure(QString(), QStringLiteral("Недопустимое имя файла «%1».").arg(confirmedName));
    return saveWorkbookFile(bytes, QDir(target).filePath(workbookFileName(confirmedName)), entryCount);
}

} // namespace Workbook

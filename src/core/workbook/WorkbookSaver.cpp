/*
 * Puts the finished bytes of a workbook on disk and reports the outcome as a SaveResult with a
 * text for the user. saveWorkbook checks the name, picks the folder and hands the joined path to
 * saveWorkbookFile, which creates the folder and writes. A caller that goes straight to
 * saveWorkbookFile gets no check of the name.
 */
#include "WorkbookSaver.h"

#include "core/files/WholeFileWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace Workbook {

namespace {

// The path is empty when the save was refused before a target was formed.
SaveResult failure(const QString& path, const QString& message) {
    return {false, message, path};
}

// One arg() call with all three texts fills the places in a single pass, so a "%2" inside a file
// name stays as it is.
QString cannotSave(const QString& name, const QString& folder, const QString& why) {
    return QStringLiteral("Не удалось сохранить «%1» в папке «%2»: %3").arg(name, folder, why);
}

} // namespace

// "Меню \r\n на день" becomes "Меню на день.xlsx". The extension is added unconditionally, so the
// name comes without it.
QString workbookFileName(const QString& confirmedName) {
    // A break with the blanks around it is one space; so are tabs and other control characters.
    static const QRegularExpression lineBreaks(
        QStringLiteral("[ \\t]*[\\r\\n\\x{2028}\\x{2029}\\x{85}\\x{0B}\\x{0C}]+[ \\t]*|[\\x{00}-\\x{1F}]"));
    QString name = confirmedName;
    name.replace(lineBreaks, QStringLiteral(" "));
    return name + QStringLiteral(".xlsx");
}

SaveResult saveWorkbookFile(const QByteArray& bytes, const QString& filePath, int entryCount) {
    const QFileInfo info(filePath);
    const QString name = info.fileName();
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    // mkpath creates missing parents as well and succeeds when the folder already exists.
    if (!QDir().mkpath(info.absolutePath()))
        return failure(
            filePath,
            QStringLiteral("Не удалось сохранить «%1»: не удалось создать папку «%2».").arg(name, folder));

    // An empty reason means the file was written.
    const QString why = writeWholeFile(filePath, bytes);
    if (!why.isEmpty())
        return failure(filePath, cannotSave(name, folder, why));
    // The count only feeds this message; it is not compared with the bytes.
    return {true, QStringLiteral("Сохранено %1 продуктов!").arg(entryCount), filePath};
}

SaveResult saveWorkbook(const QByteArray& bytes, const QString& confirmedName, int entryCount,
                        const QString& folder) {
    const QString target =
        folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : folder;
    // writableLocation gives an empty string when the system names no such folder.
    if (target.isEmpty())
        return failure(QString(),
                       QStringLiteral("Не удалось сохранить книгу: не найдена папка «Документы»."));
    // The name becomes one file in that folder, never a path elsewhere.
    const QString trimmed = confirmedName.trimmed();
    // A name like "a/b" would otherwise point into a subfolder, and QDir::filePath returns an
    // absolute name unchanged, ignoring `target`.
    if (trimmed.isEmpty() || trimmed.contains(u'/') || trimmed.contains(u'\\') || trimmed == u"." ||
        trimmed == u"..")
        return failure(QString(), QStringLiteral("Недопустимое имя файла «%1».").arg(confirmedName));
    return saveWorkbookFile(bytes, QDir(target).filePath(workbookFileName(confirmedName)), entryCount);
}

} // namespace Workbook

#include "DatabaseProblem.h"

#include "DatabaseError.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace DatabaseProblem {

namespace {

QString advice(int primaryCode, const QString& rawText, const QString& file) {
    switch (primaryCode) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("База данных «%1» занята другой программой. Закройте другие окна Pelmora "
                              "и повторите действие.")
            .arg(file);
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("В базу данных «%1» нельзя записать: файл или его папка открыты только "
                              "для чтения. Разрешите запись и повторите действие.")
            .arg(file);
    case SQLITE_FULL:
        return QStringLiteral("Для базы данных «%1» не хватает места на диске. Освободите место и "
                              "повторите действие.")
            .arg(file);
    case SQLITE_NOMEM:
        return QStringLiteral("Для работы с базой данных «%1» не хватает памяти. Закройте другие "
                              "программы и повторите действие.")
            .arg(file);
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return QStringLiteral("Не удалось прочитать или записать базу данных «%1». Проверьте диск и "
                              "повторите действие.")
            .arg(file);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("Файл базы данных «%1» повреждён. Закройте программу и восстановите файл "
                              "из резервной копии или удалите его: программа создаст новый.")
            .arg(file);
    default:
        break;
    }
    if (rawText.contains(QLatin1String("pattern too complex")))
        return QStringLiteral("Слишком длинный текст поиска: сократите его.");
    return QStringLiteral("База данных «%1» повреждена или не от этой программы. Закройте программу и "
                          "восстановите файл из резервной копии или удалите его: программа создаст новый.")
        .arg(file);
}

} // namespace

QString describe(const std::exception& error, const QString& file) {
    if (const auto* told = dynamic_cast<const DatabaseError*>(&error))
        return told->message();
    const QString raw = QString::fromUtf8(error.what());
    // A row of the wrong shape (RecordError) counts as a file not from this program.
    int code = SQLITE_ERROR;
    if (const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&error))
        code = sqlite->getErrorCode() & 0xFF;
    return advice(code, raw, file) + QStringLiteral(" (") + raw + u')';
}

} // namespace DatabaseProblem

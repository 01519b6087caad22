/*
 * Turns an exception from a data operation into a text for the user. An error that already carries
 * such a text passes through; any other is reduced to a primary SQLite result code, which picks
 * the advice, and its raw text is added at the end. The functions keep no state.
 */
#include "DatabaseProblem.h"

#include "DatabaseError.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace DatabaseProblem {

namespace {

// Expects a primary code, since extended ones match no case here. Codes that call for the same
// action by the user share a text.
QString advice(int primaryCode, const QString& rawText, const QString& file) {
    switch (primaryCode) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        // Pelmora runs once per data folder: the holder is another program (a script, a database
        // browser, the command line while the window is open, or the window for the command line).
        return QStringLiteral("База данных «%1» занята другой программой, которая держит файл "
                              "заблокированным. Закройте эту программу или дождитесь, пока она закончит "
                              "работу с файлом, и повторите действие.")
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
    // The generic SQLITE_ERROR ends up here too, so what is left can be told apart only by the
    // text.
    default:
        break;
    }
    // SQLite reports an overlong LIKE pattern with the generic error code, hence the search in its
    // message. This must come before the general text below, which would blame the file.
    if (rawText.contains(QLatin1String("pattern too complex")))
        return QStringLiteral("Слишком длинный текст поиска: сократите его.");
    // The file itself may be sound (another program's table, a newer version): deleting it is
    // never the advice here.
    return QStringLiteral("База данных «%1» устроена не так, как ожидает программа: возможно, она от "
                          "другой программы или изменена ею. Действие не выполнено, данные в файле не "
                          "тронуты.")
        .arg(file);
}

} // namespace

// The words are taken from the SQLite library itself, and a match anywhere in the text counts, so
// a prefix or suffix around them does no harm.
bool isDiskFull(const QString& sqliteText) {
    return sqliteText.contains(QString::fromUtf8(sqlite3_errstr(SQLITE_FULL)));
}

QString describe(const std::exception& error, const QString& file) {
    // A DatabaseError already names the file and the trouble, so neither advice nor raw text is
    // added.
    if (const auto* told = dynamic_cast<const DatabaseError*>(&error))
        return told->message();
    const QString raw = QString::fromUtf8(error.what());
    // Stays in force for exceptions that are not from SQLite, which leads them to the default
    // branch of advice().
    int code = SQLITE_ERROR;
    // An extended code holds its primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 &
    // 0xFF gives 10, SQLITE_IOERR.
    if (const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&error))
        code = sqlite->getErrorCode() & 0xFF;
    // The raw text is joined on after advice() has filled its placeholders, so a "%1" inside it
    // stays as it is.
    return advice(code, raw, file) + QStringLiteral(" (") + raw + u')';
}

} // namespace DatabaseProblem

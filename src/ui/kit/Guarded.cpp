/*
 * Runs an operation and turns the exceptions caught here into a status message and a false result.
 */
#include "Guarded.h"

#include "StatusMessages.h"
#include "core/store/DatabaseError.h"
#include "core/store/DatabaseFile.h"
#include "core/store/DatabaseProblem.h"

#include <QLoggingCategory>

#include <SQLiteCpp/Exception.h>
#include <exception>

Q_LOGGING_CATEGORY(lcGuarded, "pelmora.errors")

bool guarded(QWidget* context, const std::function<void()>& operation, QString* problem) {
    QString text;
    // The order of the handlers matters: SQLite::Exception derives from std::exception, so the
    // general handler placed first would take it and lose the database's own description.
    try {
        operation();
        return true;
    } catch (const DatabaseError& error) {
        text = error.message();
    } catch (const SQLite::Exception& error) {
        qCWarning(lcGuarded) << error.what();
        text = DatabaseProblem::describe(error, QString::fromLatin1(DatabaseFile::fileName));
    } catch (const std::exception& error) {
        qCWarning(lcGuarded) << error.what();
        text = QStringLiteral("Не удалось выполнить: ") + QString::fromUtf8(error.what());
    }
    showStatusMessage(context, text);
    // Written only on failure; after a success the caller's string is unchanged.
    if (problem)
        *problem = text;
    return false;
}

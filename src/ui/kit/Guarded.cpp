/*
 * Runs a data operation and turns an exception of the kinds handled here into a text for the user,
 * with an empty text standing for success. failureOf does the catching; guarded calls it and shows
 * the text it gets.
 */
#include "Guarded.h"

#include "StatusMessages.h"
#include "core/store/ChangeRefused.h"
#include "core/store/DatabaseError.h"
#include "core/store/DatabaseFile.h"
#include "core/store/DatabaseProblem.h"

#include <QLoggingCategory>

#include <SQLiteCpp/Exception.h>
#include <exception>

Q_LOGGING_CATEGORY(lcGuarded, "pelmora.errors")

QString failureOf(const std::function<void()>& operation) {
    try {
        operation();
        return QString();
    } catch (const DatabaseError& error) {
        return error.message();
    } catch (const ChangeRefused& refused) {
        return refused.message();
    } catch (const SQLite::Exception& error) {
        // SQLite::Exception derives from std::exception, so this handler must stay above the
        // general one, or DatabaseProblem never gets to word the error.
        qCWarning(lcGuarded) << error.what();
        return DatabaseProblem::describe(error, QString::fromLatin1(DatabaseFile::fileName));
    } catch (const std::exception& error) {
        qCWarning(lcGuarded) << error.what();
        return QStringLiteral("Не удалось выполнить: ") + QString::fromUtf8(error.what());
    }
}

bool guarded(QWidget* context, const std::function<void()>& operation, QString* problem) {
    const QString text = failureOf(operation);
    if (text.isEmpty())
        return true;
    showStatusMessage(context, text);
    if (problem)
        *problem = text;
    return false;
}

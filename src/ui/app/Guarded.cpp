/*
 * Turns exceptions from an operation into a status message and a false result.
 */
#include "Guarded.h"

#include "StatusMessages.h"
#include "core/store/DatabaseError.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcGuarded, "pelmora.errors")

bool guarded(QWidget* context, const std::function<void()>& operation) {
    try {
        operation();
        return true;
    } catch (const DatabaseError& error) {
        // A DatabaseError already carries text for the user, so it is shown unchanged; other
        // errors are logged and get a prefix.
        showStatusMessage(context, error.message());
    } catch (const std::exception& error) {
        qCWarning(lcGuarded) << error.what();
        showStatusMessage(context,
                          QStringLiteral("Не удалось выполнить: ") + QString::fromUtf8(error.what()));
    }
    return false;
}

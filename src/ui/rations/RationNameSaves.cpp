#include "RationNameSaves.h"

#include "core/rations/RationOperations.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/StatusMessages.h"
#include "ui/state/AppSession.h"

namespace RationNameSaves {

namespace {

const QString databaseFailed = QStringLiteral("\n");

} // namespace

QString createRation(QWidget* context, AppSession& session, const QString& name) {
    AppState& state = session.state;
    Rations::Named created;
    if (!guarded(context,
                 [&] { created = Rations::create(session.stores.rations, name, state.transferEntries); }))
        return databaseFailed;
    if (!created.done())
        return created.refusal;
    showStatusMessage(context, QStringLiteral("Сохранено ") + QString::number(state.transferEntries.size()) +
                                   QStringLiteral(" продуктов!"));
    return QString();
}

QString renameRation(QWidget* context, AppSession& session, const QString& name) {
    QString refusal;
    if (!guarded(context, [&] {
            refusal = Rations::rename(session.stores.rations, session.state.currentRationId, name);
        }))
        return databaseFailed;
    return refusal;
}

QString copyRation(QWidget* context, AppSession& session, const QString& name) {
    Rations::Named copied;
    if (!guarded(context, [&] {
            copied = Rations::copy(session.stores.rations, session.state.currentRationId, name);
        }))
        return databaseFailed;
    return copied.refusal;
}

} // namespace RationNameSaves

#include "RationNameSaves.h"

#include "core/rations/RationOperations.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/StatusMessages.h"
#include "ui/state/AppSession.h"

#include <utility>

namespace RationNameSaves {

namespace {

const QString databaseFailed = QStringLiteral("\n");

} // namespace

NameDialog::Save create(AppSession& session, QList<Eat> entries) {
    return [&session, entries = std::move(entries)](NameDialog& dialog, const QString& name) -> QString {
        Rations::Named created;
        if (!guarded(&dialog, [&] { created = Rations::create(session.stores.rations, name, entries); }))
            return databaseFailed;
        if (!created.done())
            return created.refusal;
        showStatusMessage(&dialog, QStringLiteral("Сохранено ") + QString::number(entries.size()) +
                                       QStringLiteral(" продуктов!"));
        return QString();
    };
}

NameDialog::Save rename(AppSession& session, std::int64_t rationId) {
    return [&session, rationId](NameDialog& dialog, const QString& name) -> QString {
        QString refusal;
        if (!guarded(&dialog, [&] { refusal = Rations::rename(session.stores.rations, rationId, name); }))
            return databaseFailed;
        return refusal;
    };
}

NameDialog::Save copy(AppSession& session, std::int64_t rationId) {
    return [&session, rationId](NameDialog& dialog, const QString& name) -> QString {
        Rations::Named copied;
        if (!guarded(&dialog, [&] { copied = Rations::copy(session.stores.rations, rationId, name); }))
            return databaseFailed;
        return copied.refusal;
    };
}

} // namespace RationNameSaves

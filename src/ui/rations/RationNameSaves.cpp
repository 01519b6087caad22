#include "RationNameSaves.h"

#include "core/rations/RationOperations.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/StatusMessages.h"
#include "ui/state/AppSession.h"

#include <utility>

namespace RationNameSaves {

NameDialog::Save create(AppSession& session, QList<Eat> entries) {
    return [&session, entries = std::move(entries)](NameDialog& dialog, const QString& name) {
        Rations::Named created;
        if (!guarded(&dialog, [&] { created = Rations::create(session.stores.rations, name, entries); }))
            return NameSaveOutcome::stayOpen();
        if (!created.done())
            return NameSaveOutcome::refused(created.refusal);
        showStatusMessage(&dialog, QStringLiteral("Сохранено ") + QString::number(entries.size()) +
                                       QStringLiteral(" продуктов!"));
        return NameSaveOutcome::done();
    };
}

NameDialog::Save rename(AppSession& session, std::int64_t rationId) {
    return [&session, rationId](NameDialog& dialog, const QString& name) {
        QString refusal;
        if (!guarded(&dialog, [&] { refusal = Rations::rename(session.stores.rations, rationId, name); }))
            return NameSaveOutcome::stayOpen();
        return NameSaveOutcome::refusedUnlessEmpty(refusal);
    };
}

NameDialog::Save copy(AppSession& session, std::int64_t rationId) {
    return [&session, rationId](NameDialog& dialog, const QString& name) {
        Rations::Named copied;
        if (!guarded(&dialog, [&] { copied = Rations::copy(session.stores.rations, rationId, name); }))
            return NameSaveOutcome::stayOpen();
        return NameSaveOutcome::refusedUnlessEmpty(copied.refusal);
    };
}

} // namespace RationNameSaves

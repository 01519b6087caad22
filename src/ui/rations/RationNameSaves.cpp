/*
 * Builds the functions the Name Dialog calls with the typed name to create, rename or copy a
 * ration. Each keeps the session by reference, so the session must outlive the dialog, and runs
 * its database work under guarded().
 */
#include "RationNameSaves.h"

#include "core/rations/RationOperations.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/StatusMessages.h"
#include "ui/state/AppSession.h"

#include <utility>

namespace RationNameSaves {

namespace {

// It differs from the empty answer that means done, yet adds no words of its own.
const QString rationDatabaseFailed = QStringLiteral("\n");

} // namespace

NameDialog::Save create(AppSession& session, QList<Eat> entries) {
    // The entries are moved into the function and stay unchanged there, so a second try after a
    // refused name saves the same ones.
    return [&session, entries = std::move(entries)](NameDialog& dialog, const QString& name) -> QString {
        Rations::Named created;
        if (!guarded(&dialog, [&] { created = Rations::create(session.stores.rations, name, entries); }))
            return rationDatabaseFailed;
        if (!created.done())
            return created.refusal;
        // Reached only when the ration was created, so the count is never announced for a refused
        // name.
        showStatusMessage(&dialog, QStringLiteral("Сохранено ") + QString::number(entries.size()) +
                                       QStringLiteral(" продуктов!"));
        return QString();
    };
}

NameDialog::Save rename(AppSession& session, std::int64_t rationId) {
    return [&session, rationId](NameDialog& dialog, const QString& name) -> QString {
        QString refusal;
        // The refusal starts empty and is filled by rename(), so returning it covers both
        // outcomes.
        if (!guarded(&dialog, [&] { refusal = Rations::rename(session.stores.rations, rationId, name); }))
            return rationDatabaseFailed;
        return refusal;
    };
}

NameDialog::Save copy(AppSession& session, std::int64_t rationId) {
    return [&session, rationId](NameDialog& dialog, const QString& name) -> QString {
        Rations::Named copied;
        if (!guarded(&dialog, [&] { copied = Rations::copy(session.stores.rations, rationId, name); }))
            return rationDatabaseFailed;
        return copied.refusal;
    };
}

} // namespace RationNameSaves

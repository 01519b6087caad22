/*
 * Builds the three callbacks that the Name Dialog runs with the typed name. Each one calls the
 * session inside guarded and turns the result into an outcome: stay open after a throw, refused
 * with the session's text, or done. The callbacks hold the session by reference, so it must
 * outlive the dialog, while entries and ids are held by value.
 */
#include "RationNameSaves.h"

#include "core/rations/RationOperations.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/StatusMessages.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/UndoMessage.h"

#include <utility>

namespace RationNameSaves {

NameDialog::Save create(AppSession& session, QList<Eat> entries) {
    return [&session, entries = std::move(entries)](NameDialog& dialog, const QString& name) {
        Rations::Named created;
        // Counted before the ration is made, so that UndoMessage can compare it with the history
        // afterwards.
        const std::uint64_t made = session.history.stepsMade();
        if (!guarded(&dialog, [&] { created = session.createRation(name, entries); }))
            return NameSaveOutcome::stayOpen();
        if (!created.done())
            return NameSaveOutcome::refused(created.refusal);
        UndoMessage::show(&dialog, session.history, made,
                          QStringLiteral("Сохранено ") + QString::number(entries.size()) +
                              QStringLiteral(" продуктов!"));
        return NameSaveOutcome::done();
    };
}

NameDialog::Save rename(AppSession& session, std::int64_t rationId) {
    return [&session, rationId](NameDialog& dialog, const QString& name) {
        QString refusal;
        if (!guarded(&dialog, [&] { refusal = session.renameRation(rationId, name); }))
            return NameSaveOutcome::stayOpen();
        // An empty refusal means that the name was taken, so it ends the dialog as done; other
        // text is shown as the refusal.
        return NameSaveOutcome::refusedUnlessEmpty(refusal);
    };
}

NameDialog::Save copy(AppSession& session, std::int64_t rationId) {
    return [&session, rationId](NameDialog& dialog, const QString& name) {
        Rations::Named copied;
        if (!guarded(&dialog, [&] { copied = session.copyRation(rationId, name); }))
            return NameSaveOutcome::stayOpen();
        return NameSaveOutcome::refusedUnlessEmpty(copied.refusal);
    };
}

} // namespace RationNameSaves

/*
 * Deletes the marked entries through the session and, when at least one went, tells how many with
 * a way back.
 */
#include "MarkedEntries.h"

#include "UndoMessage.h"
#include "core/nutrition/EntryListModel.h"
#include "ui/kit/Guarded.h"
#include "ui/state/AppSession.h"

namespace MarkedEntries {

void remove(AppSession& session, const EntryListModel& list, QWidget* context) {
    // Read before the delete, so that UndoMessage can tell a new step from an older one.
    const std::uint64_t made = session.history.stepsMade();
    int deleted = 0;
    if (guarded(context, [&] { deleted = session.deleteEntries(list.mode(), list.selectedEntries()); }) &&
        deleted > 0)
        UndoMessage::show(context, session.history, made,
                          QStringLiteral("Удалено продуктов: ") + QString::number(deleted));
}

} // namespace MarkedEntries

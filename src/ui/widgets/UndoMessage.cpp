/*
 * Tells of a finished operation in the message bar, with an undo button when the history's last
 * step is the one just made. That step's number ties the button's action and its condition
 * together.
 */
#include "UndoMessage.h"

#include "ui/kit/CommandKeys.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/StatusMessages.h"
#include "ui/state/EditHistory.h"

#include <QPointer>
#include <QWidget>

namespace UndoMessage {

void show(QWidget* context, EditHistory& history, std::uint64_t madeBefore, const QString& text) {
    const std::uint64_t step = history.stepsMade();
    StatusMessages* bars = StatusMessages::of(context);
    // If madeBefore is 4, a count still at 4 means no step was made; 5 made with 4 last means it
    // is no longer there to undo.
    if (step == madeBefore || history.lastStep() != step) {
        bars->showMessage(text);
        return;
    }
    // Another step made or taken back takes the button away.
    QObject::connect(&history, &EditHistory::changed, bars, &StatusMessages::refreshAction,
                     Qt::UniqueConnection);
    // The message can outlast the window; the pointer then turns null and the button does nothing.
    const QPointer<QWidget> window(context->window());
    bars->showMessage(text, {QStringLiteral("Отменить"),
                             [&history, window, step] {
                                 if (window)
                                     guarded(window, [&] { history.undoStep(step); });
                             },
                             [&history, step] { return history.lastStep() == step; },
                             CommandKeys::text(CommandKeys::Command::Undo)});
}

} // namespace UndoMessage

/*
 * Binds the undo and redo keys of a window to the session's edit history. Both actions are enabled
 * only while the history has a step to take and keysAct() allows it, which is worked out anew
 * whenever the history or the keyboard focus changes. Triggering one runs the step through
 * guarded(), and a step the history refuses is reported as a status message.
 */
#include "UndoActions.h"

#include "ui/kit/CommandKeys.h"
#include "ui/kit/FullPageOverlay.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/OverlayFocus.h"
#include "ui/kit/StatusMessages.h"
#include "ui/state/AppSession.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

// The platform's own keys and the ones every desktop knows.
QList<QKeySequence> keysOf(QKeySequence::StandardKey standard, const QList<QKeySequence>& more) {
    // The platform's bindings come first and the others follow if not already there, so no key is
    // listed twice for one action.
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    for (const QKeySequence& key : more) {
        if (!keys.contains(key))
            keys.append(key);
    }
    return keys;
}

// Tells whether the widget would want the undo keys for itself. Read-only line and text edits and
// combo boxes that cannot be edited do not count, so the window's undo works while they have the
// focus; null, when nothing has it, does not count either.
bool isTextField(const QWidget* widget) {
    if (!widget)
        return false;
    if (qobject_cast<const QLineEdit*>(widget))
        return !static_cast<const QLineEdit*>(widget)->isReadOnly();
    if (qobject_cast<const QTextEdit*>(widget))
        return !static_cast<const QTextEdit*>(widget)->isReadOnly();
    if (qobject_cast<const QPlainTextEdit*>(widget))
        return !static_cast<const QPlainTextEdit*>(widget)->isReadOnly();
    if (qobject_cast<const QAbstractSpinBox*>(widget))
        return true;
    if (const auto* box = qobject_cast<const QComboBox*>(widget))
        return box->isEditable();
    return false;
}

} // namespace

UndoActions::UndoActions(QWidget* window, AppSession& session)
    : QObject(window), m_window(window), m_session(session),
      m_undo(new QAction(QStringLiteral("Отменить"), window)),
      m_redo(new QAction(QStringLiteral("Повторить"), window)) {
    m_undo->setObjectName(QStringLiteral("undoAction"));
    m_redo->setObjectName(QStringLiteral("redoAction"));
    m_undo->setShortcuts(keysOf(QKeySequence::Undo, CommandKeys::keys(CommandKeys::Command::Undo)));
    m_redo->setShortcuts(keysOf(QKeySequence::Redo, CommandKeys::keys(CommandKeys::Command::Redo)));
    for (QAction* action : {m_undo, m_redo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        // A shortcut works only for an action that belongs to a widget; being added to the window
        // is enough, without a menu or button.
        window->addAction(action);
    }
    EditHistory& history = session.history;
    connect(m_undo, &QAction::triggered, this, [this, &history] {
        // Asked again at the moment of triggering, as the enabled state is only as fresh as the
        // last change of history or focus.
        if (keysAct())
            guarded(m_window, [&] { history.undo(); });
    });
    connect(m_redo, &QAction::triggered, this, [this, &history] {
        if (keysAct())
            guarded(m_window, [&] { history.redo(); });
    });
    connect(&history, &EditHistory::refused, m_window,
            [this](const QString& message) { showStatusMessage(m_window, message); });
    connect(&history, &EditHistory::changed, this, &UndoActions::update);
    // A field that takes the focus gets the keys; a dialog that opens takes the focus.
    connect(qApp, &QApplication::focusChanged, this, &UndoActions::update);
    // Sets the first state, before any signal has come.
    update();
}

bool UndoActions::keysAct() const {
    const QWidget* dialog = OverlayFocus::topmost(m_window);
    // A full page drawn over the window is no obstacle to the keys; any other topmost overlay is.
    if (dialog && !qobject_cast<const FullPageOverlay*>(dialog))
        return false;
    return !isTextField(QApplication::focusWidget());
}

void UndoActions::update() {
    // Disabled, the keys go on to the field that has the focus.
    const bool act = keysAct();
    m_undo->setEnabled(act && m_session.history.canUndo());
    m_redo->setEnabled(act && m_session.history.canRedo());
}

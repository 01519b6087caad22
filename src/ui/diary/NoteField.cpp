/*
 * Edits the note of one day and saves it without a button. An edit sets m_pending and restarts the
 * pause; the timer, loss of focus and hiding all lead to writeNow, which clears m_pending and
 * records the outcome in m_unsaved. The destructor covers a change that none of them wrote.
 */
#include "NoteField.h"

#include "ui/kit/Guarded.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNote, "pelmora.note")

NoteField::NoteField(AppSession& session, QWidget* parent)
    : QLineEdit(parent), m_session(session), m_day(session.day.number()) {
    setObjectName(QStringLiteral("noteField"));
    setAccessibleName(QStringLiteral("Заметка дня"));
    setPlaceholderText(QStringLiteral("Для заметок"));
    setFont(Theme::font(14));
    setText(session.day.notes().note);
    setUnsaved(false);
    m_pause.setSingleShot(true);
    m_pause.setInterval(pauseMs);
    connect(&m_pause, &QTimer::timeout, this, &NoteField::writeNow);
    // textEdited comes from the user's edits, not from setText. Each edit restarts the pause:
    // edits at 0 and 500 ms are written at 1200 ms.
    connect(this, &QLineEdit::textEdited, this, [this] {
        m_pending = true;
        m_pause.start();
    });
}

NoteField::~NoteField() {
    // A change still waiting when the field goes without being hidden: written without a message,
    // as there is no window left to show one.
    if (!m_pending)
        return;
    // An exception leaving a destructor would end the program, so the failure is logged instead.
    try {
        m_session.stores.day.updateNotesNote(m_day, text());
    } catch (const std::exception& error) {
        qCWarning(lcNote) << "note not saved:" << error.what();
    }
}

bool NoteField::writeNow() {
    m_pause.stop();
    if (!m_pending)
        return true;
    // Cleared before the write, so a nested call through hideEvent does not write twice.
    m_pending = false;
    const bool written = guarded(this, [this] { m_session.stores.day.updateNotesNote(m_day, text()); });
    // Unsaved until a write succeeds; the next change or leaving the field tries again.
    setUnsaved(!written);
    return written;
}

void NoteField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A failed write left nothing pending; this sets it again so that writeNow retries.
    if (m_unsaved)
        m_pending = true;
    writeNow();
}

void NoteField::hideEvent(QHideEvent* event) {
    QLineEdit::hideEvent(event);
    writeNow();
}

void NoteField::setUnsaved(bool unsaved) {
    m_unsaved = unsaved;
    setToolTip(unsaved ? QStringLiteral("Заметка не сохранена") : QString());
    setAccessibleDescription(unsaved ? QStringLiteral("Заметка не сохранена") : QString());
    const QColor border = unsaved ? Theme::red : Theme::fieldBorder;
    setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: 5px;"
                                 " padding: 6px 8px; }")
                      .arg(Theme::fieldBackground.name(), border.name()));
}

#include "NoteField.h"

#include "ui/app/AppSession.h"
#include "ui/app/Guarded.h"
#include "ui/app/Theme.h"

NoteField::NoteField(AppSession& session, QWidget* parent) : QLineEdit(parent), m_session(session) {
    setObjectName(QStringLiteral("noteField"));
    setAccessibleName(QStringLiteral("Заметка дня"));
    setPlaceholderText(QStringLiteral("Для заметок"));
    setFont(Theme::font(14));
    setText(session.state.currentNotes.note);
    setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: 5px;"
                                 " padding: 6px 8px; }")
                      .arg(Theme::fieldBackground.name(), Theme::fieldBorder.name()));
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { guarded(this, [&] { m_session.updateNotesNote(text); }); });
}

#include "NoteField.h"

#include "ui/kit/Guarded.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QStyleOption>

Q_LOGGING_CATEGORY(lcNote, "pelmora.note")

namespace {

constexpr int borderWidth = 1;
constexpr qreal cornerRadius = 5;
constexpr int paddingX = 8;
constexpr int paddingY = 6;

} // namespace

NoteField::NoteField(AppSession& session, QWidget* parent)
    : QLineEdit(parent), m_session(session), m_day(session.day.number()) {
    setObjectName(QStringLiteral("noteField"));
    setAccessibleName(QStringLiteral("Заметка дня"));
    setPlaceholderText(QStringLiteral("Для заметок"));
    setFont(Theme::font(14));
    // A rounded field of its own, painted here: the style's frame is off and the text keeps to the
    // padding inside the border.
    setFrame(false);
    setTextMargins(borderWidth + paddingX, borderWidth + paddingY, borderWidth + paddingX,
                   borderWidth + paddingY);
    QPalette field = palette();
    field.setColor(QPalette::Base, Qt::transparent);
    setPalette(field);
    setText(session.day.notes().note);
    setUnsaved(false);
    m_pause.setSingleShot(true);
    m_pause.setInterval(pauseMs);
    connect(&m_pause, &QTimer::timeout, this, &NoteField::writeNow);
    connect(this, &QLineEdit::textEdited, this, [this] {
        m_pending = true;
        m_pause.start();
    });
    // Written by someone else or taken back (Ctrl+Z): shown unless the user is changing it here.
    connect(&session.day, &ShownDay::noteChanged, this, [this] {
        const QString stored = m_session.day.notes().note;
        if (!m_pending && !m_unsaved && m_session.day.number() == m_day && text() != stored)
            setText(stored);
    });
}

NoteField::~NoteField() {
    // A change still waiting when the field goes without being hidden: written without a message,
    // as there is no window left to show one.
    if (!m_pending)
        return;
    try {
        m_session.setNote(m_day, text());
    } catch (const std::exception& error) {
        qCWarning(lcNote) << "note not saved:" << error.what();
    }
}

bool NoteField::writeNow() {
    m_pause.stop();
    if (!m_pending)
        return true;
    m_pending = false;
    const bool written = guarded(this, [this] { m_session.setNote(m_day, text()); });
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
    m_border = unsaved ? Theme::red : Theme::fieldBorder;
    update();
}

QSize NoteField::withoutStyleFrame(QSize size) const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    return size - style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(0, 0), this);
}

QSize NoteField::sizeHint() const {
    return withoutStyleFrame(QLineEdit::sizeHint());
}

QSize NoteField::minimumSizeHint() const {
    return withoutStyleFrame(QLineEdit::minimumSizeHint());
}

void NoteField::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_border, borderWidth));
        painter.setBrush(Theme::fieldBackground);
        const qreal inset = borderWidth / 2.0;
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), cornerRadius - inset,
                                cornerRadius - inset);
    }
    QLineEdit::paintEvent(event);
}

/*
 * Builds a small form with one text field and keeps a trimmed copy of its text in m_text, which is
 * what the save callback receives. The button and Ctrl+Enter both end in save(), which checks the
 * length, runs the callback and turns its outcome into closing, a refusal or a quiet message line.
 * A change reported by the field replaces the message, so a refusal goes away once the name is
 * edited.
 */
#include "NameDialog.h"

#include "RuleTextEdit.h"
#include "core/app/InputRules.h"
#include "ui/kit/DialogButtons.h"
#include "ui/kit/Theme.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// The message line when there is nothing to say: a line break keeps the dialog's height.
QString nameDialogQuietLine() {
    return QStringLiteral("\n");
}

} // namespace

NameDialog* NameDialog::ask(QWidget* context, const QString& title, const QString& label,
                            const QString& offeredName, Save save) {
    auto* dialog = new NameDialog(context, title, label, offeredName, std::move(save));
    dialog->open();
    return dialog;
}

NameDialog::NameDialog(QWidget* context, const QString& title, const QString& label, const QString& startText,
                       Save save)
    : ModalOverlay(context, width), m_save(std::move(save)) {
    setObjectName(QStringLiteral("nameDialog"));
    setAccessibleName(title);
    QToolButton* close = addHeader(title, 18, 50);
    connect(close, &QToolButton::clicked, this, &ModalOverlay::close);
    addDivider();

    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 10, 10, 0);
    body->setSpacing(6);
    auto* caption = new QLabel(label, card());
    caption->setObjectName(QStringLiteral("nameLabel"));
    caption->setFont(Theme::font(15));
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    body->addWidget(caption);

    m_field = new RuleTextEdit(InputRules::nameDialogField(), 2, 3, card());
    m_field->setObjectName(QStringLiteral("nameField"));
    m_field->setAccessibleName(label);
    // Enter breaks the line of a long name; Ctrl+Enter saves, as in other multi-line fields.
    m_field->setAccessibleDescription(QStringLiteral("Ctrl+Enter — сохранить"));
    m_field->installEventFilter(this);
    m_field->setFont(Theme::font(17));
    caption->setBuddy(m_field);
    body->addWidget(m_field);

    m_message = new QLabel(card());
    m_message->setObjectName(QStringLiteral("nameMessage"));
    m_message->setFont(Theme::font(14));
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::red.name()));
    body->addWidget(m_message);

    m_saveButton = DialogButtons::saveButton(QStringLiteral("Сохранить"), card());
    body->addWidget(m_saveButton, 0, Qt::AlignHCenter);
    cardLayout()->addLayout(body);

    connect(m_field, &RuleTextEdit::ruledTextChanged, this, &NameDialog::onTextChanged);
    connect(m_saveButton, &QPushButton::clicked, this, &NameDialog::save);

    m_field->setInitialText(startText);
    // Set directly, so save() has the name even if the field reports no change for its initial
    // text. The quiet line set next replaces any message such a report left: an offered name of
    // one character opens without a complaint, though save() still refuses it.
    m_text = startText.trimmed();
    setMessage(nameDialogQuietLine());
    // The field has the keyboard as soon as the dialog is shown.
    setFocusProxy(m_field);
}

// The filter sees the field's keys before the field does, and returning true keeps Ctrl+Enter from
// reaching it as well. Enter without Ctrl falls through.
bool NameDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers().testFlag(Qt::ControlModifier)) {
            save();
            return true;
        }
    }
    return ModalOverlay::eventFilter(watched, event);
}

QString NameDialog::message() const {
    return m_message->text();
}

void NameDialog::setMessage(const QString& message) {
    m_message->setText(message);
    m_message->setAccessibleName(message.trimmed());
}

void NameDialog::onTextChanged(const QString& text) {
    m_text = text.trimmed();
    // The trimmed text is counted: " a " leaves one character and shows the message, "ab" clears
    // it.
    setMessage(InputRules::characterCount(m_text) >= minimumLength ? nameDialogQuietLine() : tooShort());
}

void NameDialog::save() {
    if (isClosed())
        return;
    if (InputRules::characterCount(m_text) < minimumLength) {
        setMessage(tooShort());
        return;
    }
    // The callback may close the dialog through finish(), and its outcome is then ignored. It must
    // not delete the dialog, which is used again right after. Without a callback the save counts
    // as done.
    const NameSaveOutcome outcome = m_save ? m_save(*this, m_text) : NameSaveOutcome::done();
    if (isClosed())
        return;
    switch (outcome.kind()) {
    case NameSaveOutcome::Kind::Done:
        close();
        break;
    case NameSaveOutcome::Kind::Refused:
        setMessage(outcome.message());
        break;
    case NameSaveOutcome::Kind::StayOpen:
        // Clears a refusal left by an earlier attempt.
        setMessage(nameDialogQuietLine());
        break;
    }
}

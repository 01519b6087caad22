/*
 * Edits one value of an entry, chosen by its index, in a single field and hands the result to a
 * callback. The index decides the title, label, input rule, type size and keyboard hint. The
 * dialog keeps its own copy of the entry, which changes in apply() and not while typing, so
 * closing it any other way leaves the caller's entry as it was.
 */
#include "ValueDialog.h"

#include "core/app/InputRules.h"
#include "core/catalogue/ValueEdit.h"
#include "ui/kit/DialogButtons.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppState.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

ValueDialog::ValueDialog(QWidget* context, const Eat& entry, int valueIndex, QObject* opener, Applied applied)
    : ModalOverlay(context, 340), m_entry(entry), m_applied(std::move(applied)), m_index(valueIndex) {
    setObjectName(QStringLiteral("valueDialog"));
    const QString title = ValueEdit::title(entry, valueIndex);
    setAccessibleName(title);
    // The cast is not checked at run time, so the header's close button must remain a QToolButton.
    auto* close = static_cast<QToolButton*>(addHeader(title, 18, 64));
    connect(close, &QToolButton::clicked, this, &ModalOverlay::close);
    addDivider();
    cardLayout()->addSpacing(20);

    // The field with its label inside an outlined frame.
    auto* frame = new QFrame(card());
    frame->setObjectName(QStringLiteral("valueFrame"));
    frame->setStyleSheet(QStringLiteral("QFrame#valueFrame { border: 1px solid %1; border-radius: 5px; }")
                             .arg(Theme::outline.name()));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(12, 6, 12, 6);
    frameLayout->setSpacing(0);
    const QString label = ValueEdit::label(valueIndex);
    // Some indexes may have no label; the frame then holds the field alone, and the title serves
    // as its accessible name.
    if (!label.isEmpty()) {
        auto* labelText = new QLabel(label, frame);
        labelText->setObjectName(QStringLiteral("valueLabel"));
        labelText->setFont(Theme::font(13));
        labelText->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(Theme::lightBlue.name()));
        frameLayout->addWidget(labelText);
    }
    m_field = new RuleLineEdit(InputRules::valueDialogField(valueIndex), frame);
    m_field->setObjectName(QStringLiteral("valueField"));
    m_field->setAccessibleName(label.isEmpty() ? title : label);
    // A name is longer than a number: smaller type.
    m_field->setFont(Theme::font(valueIndex == 0 ? 16 : 22));
    m_field->setStyleSheet(
        QStringLiteral("QLineEdit { border: none; background: transparent; padding: 2px 0; }"));
    // These hints merely suggest an on-screen keyboard; what the field accepts is up to the input
    // rule given to it above.
    m_field->setInputMethodHints(valueIndex == 0   ? Qt::ImhNone
                                 : valueIndex == 1 ? Qt::ImhDigitsOnly
                                                   : Qt::ImhFormattedNumbersOnly);
    m_field->setInitialText(ValueEdit::initialText(entry, valueIndex));
    frameLayout->addWidget(m_field);
    auto* frameRow = new QHBoxLayout;
    frameRow->setContentsMargins(20, 0, 20, 0);
    frameRow->addWidget(frame);
    cardLayout()->addLayout(frameRow);
    cardLayout()->addSpacing(20);

    m_apply = DialogButtons::saveButton(QStringLiteral("Изменить"), card());
    m_apply->setObjectName(QStringLiteral("applyButton"));
    cardLayout()->addWidget(m_apply, 0, Qt::AlignHCenter);
    m_apply->setDefault(true);
    connect(m_apply, &QPushButton::clicked, this, &ValueDialog::apply);
    // The callback may capture the opener, so the dialog must not stay open after it is gone. A
    // null opener is allowed and ties the dialog to nothing.
    if (opener)
        connect(opener, &QObject::destroyed, this, &ModalOverlay::close);
}

ValueDialog* ValueDialog::open(QWidget* context, const Eat& entry, int valueIndex, QObject* opener,
                               Applied applied) {
    auto* dialog = new ValueDialog(context, entry, valueIndex, opener, std::move(applied));
    dialog->ModalOverlay::open();
    // With the old text selected, typing replaces it at once, while a cursor key keeps it for a
    // small correction.
    dialog->m_field->setFocus();
    dialog->m_field->selectAll();
    return dialog;
}

// The order matters: the text goes into the copy first, the callback gets the finished entry, and
// closing comes last, while the members are still in use before it. An empty callback is skipped,
// as calling an empty std::function throws.
void ValueDialog::apply() {
    ValueEdit::apply(m_entry, m_index, m_field->text());
    if (m_applied)
        m_applied(m_entry);
    close();
}

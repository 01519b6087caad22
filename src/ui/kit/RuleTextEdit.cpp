/*
 * Runs the input rules over each change of a multi-line field and fits its height to the wrapped
 * text. onChanged() compares the text with m_previous, the last accepted one, writes back what the
 * rules keep and signals a real change. m_applying marks the field's own writes, since
 * setPlainText() emits textChanged just as typing does.
 */
#include "RuleTextEdit.h"

#include "ui/kit/Theme.h"

#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

// The maximum is raised to at least the minimum, as std::clamp in fitHeight() needs ordered
// bounds.
RuleTextEdit::RuleTextEdit(InputChain rules, int minimumLines, int maximumLines, QWidget* parent)
    : QPlainTextEdit(parent), m_rules(std::move(rules)), m_minimumLines(minimumLines),
      m_maximumLines(std::max(minimumLines, maximumLines)) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(
        Theme::lineEditStyle().replace(QStringLiteral("QLineEdit"), QStringLiteral("QPlainTextEdit")));
    connect(this, &QPlainTextEdit::textChanged, this, &RuleTextEdit::onChanged);
    fitHeight();
}

void RuleTextEdit::setInitialText(const QString& text) {
    // Without the flag, onChanged() would run the rules on the starting text; as it returns early,
    // fitHeight() is called here directly.
    m_applying = true;
    m_previous = text;
    setPlainText(text);
    moveCursor(QTextCursor::End);
    m_applying = false;
    fitHeight();
}

void RuleTextEdit::onChanged() {
    if (m_applying)
        return;
    const QString proposed = toPlainText();
    const QString kept = m_rules.apply(m_previous, proposed);
    // The cursor is read before setPlainText(), which resets it to the start.
    if (kept != proposed) {
        // Keep the cursor where the user was typing, as far as the kept text allows.
        const int cursor = textCursor().position() - static_cast<int>(proposed.size() - kept.size());
        m_applying = true;
        setPlainText(kept);
        QTextCursor at = textCursor();
        at.setPosition(std::clamp(cursor, 0, static_cast<int>(kept.size())));
        setTextCursor(at);
        m_applying = false;
    }
    fitHeight();
    if (kept == m_previous)
        return;
    m_previous = kept;
    Q_EMIT ruledTextChanged(kept);
}

void RuleTextEdit::fitHeight() {
    int lines = 0;
    // Counts wrapped lines, not paragraphs; a block not laid out yet counts as one. With limits 2
    // and 5, one line gives a height of 2 and nine lines give 5.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += block.layout() && block.layout()->lineCount() > 0 ? block.layout()->lineCount() : 1;
    lines = std::clamp(lines, m_minimumLines, m_maximumLines);
    const QMargins margins = contentsMargins();
    const int height = lines * fontMetrics().lineSpacing() +
                       2 * static_cast<int>(document()->documentMargin()) + margins.top() + margins.bottom() +
                       2 * frameWidth();
    setFixedHeight(height);
}

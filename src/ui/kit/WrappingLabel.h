#pragma once

#include <QLabel>

// A label of plain text that wraps at word boundaries and, inside a word longer than the line,
// anywhere: a long name without spaces never makes its row wider than the window. A line break
// in the text starts a new line. A balanced label (titles) makes its lines about equally long
// instead of leaving a lone last word.
class WrappingLabel final : public QLabel {
    Q_OBJECT
public:
    explicit WrappingLabel(const QString& text, QWidget* parent = nullptr);

    void setBalanced(bool balanced);
    bool isBalanced() const { return m_balanced; }
    // The number of lines the text takes at a width of its contents.
    int lineCount(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTextOption textOption() const;
    // The text with its line breaks as the text layout takes them.
    QString layoutText() const;
    int textHeight(int width) const;
    // The narrowest width at which the text takes no more lines than at `width`.
    int balancedWidth(int width) const;

    // Layouts ask for the height at one width many times while a page is built: the last answer
    // is kept with what it was made from.
    struct Measured {
        QString text;
        QFont font;
        int width = -1;
        int height = 0;
    };
    mutable Measured m_measured;
    bool m_balanced = false;
};

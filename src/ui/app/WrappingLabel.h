#pragma once

#include <QLabel>

// A label of plain text that wraps at word boundaries and, inside a word longer than the line,
// anywhere: a long name without spaces never makes its row wider than the window.
class WrappingLabel final : public QLabel {
    Q_OBJECT
public:
    explicit WrappingLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTextOption textOption() const;
    int textHeight(int width) const;

    // Layouts ask for the height at one width many times while a page is built: the last answer
    // is kept with what it was made from.
    struct Measured {
        QString text;
        QFont font;
        int width = -1;
        int height = 0;
    };
    mutable Measured m_measured;
};

#pragma once

#include <QTimer>
#include <QWidget>

class ExchangeBuffer;

// The Buffer's entry count on an amber disc, in the app bars and menu headers. A plain tap does
// nothing; a long press on a Buffer that is not empty asks, and on "Да" clears the Buffer. The
// count follows the Buffer on its own.
class BufferCounter final : public QWidget {
    Q_OBJECT
public:
    static constexpr int longPressMs = 500;

    explicit BufferCounter(ExchangeBuffer& buffer, bool closeFirst = false, QWidget* parent = nullptr);

    int count() const;
    // 12 while the Buffer holds fewer than 100 entries, 10 from 100 on, and smaller for counts
    // whose digits would not fit the disc at 10 (up to five digits and beyond).
    int countPixelSize() const;
    // What a long press does (also reachable from the keyboard and the context menu).
    void longPress();
    // Shows the Buffer's length now, to the eye and to a screen reader.
    void refresh();

    QSize sizeHint() const override { return {34, 34}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void describe();

    ExchangeBuffer& m_buffer;
    bool m_closeFirst = false;
    QTimer m_pressTimer;
    int m_describedCount = -1;
};

#pragma once

#include <QWidget>

// A page shown over the whole window, above the current screen and its tab bar, as a pushed
// route covers its parent. It blocks what lies beneath while shown, follows the window's size,
// closes on Escape and deletes itself once closed.
class FullPageOverlay : public QWidget {
    Q_OBJECT
public:
    // `context`: any widget of the window to cover.
    explicit FullPageOverlay(QWidget* context);

    // Shows the page on top of everything in the window.
    void open();
    // Hides and schedules deletion; emits closed() once.
    void close();

    // The pages currently open over a window, topmost last (tests find them this way).
    static QList<FullPageOverlay*> openPages(QWidget* context);

Q_SIGNALS:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void fitToWindow();

    bool m_closed = false;
};

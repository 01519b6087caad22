#pragma once

#include <QLabel>
#include <QQueue>
#include <QTimer>

// The transient message bars of a window. A bar stays 4 seconds; a new message waits for the
// bar on screen to go, so messages in quick succession are all shown, one after another.
class StatusMessages final : public QLabel {
    Q_OBJECT
public:
    static constexpr int barMs = 4000;
    static constexpr int bubbleMs = 2000;

    // The bars of the window `context` belongs to (made on first use).
    static StatusMessages* of(QWidget* context);

    // A teal bar at the bottom of the window.
    void showMessage(const QString& text);
    // Removes the bar on screen, then shows the rounded "Нечего сохранять!" bubble in the middle.
    void showNothingToSave();

    QString currentText() const { return isVisible() ? text() : QString(); }
    bool currentIsBubble() const { return m_current.bubble; }
    int pendingCount() const { return static_cast<int>(m_queue.size()); }
    // Ends the message on screen now (its time is up).
    void expireCurrent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Message {
        QString text;
        bool bubble = false;
    };

    explicit StatusMessages(QWidget* window);
    void showNext();
    void place();

    QQueue<Message> m_queue;
    Message m_current;
    QTimer m_timer;
};

// Shorthands for pages.
void showStatusMessage(QWidget* context, const QString& text);
void showNothingToSave(QWidget* context);

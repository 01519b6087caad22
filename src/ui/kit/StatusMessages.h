#pragma once

#include <QLabel>
#include <QQueue>
#include <QTimer>

#include <functional>

class QPushButton;

// The transient message bars of a window. A bar stays 4 seconds; a new message waits for the
// bar on screen to go, so messages in quick succession are all shown, one after another. A bar may
// carry one action, a button at its end («Отменить»).
class StatusMessages final : public QLabel {
    Q_OBJECT
public:
    static constexpr int barMs = 4000;
    static constexpr int bubbleMs = 2000;

    // What a bar's button does, while `available` says it still can (asked as the bar is shown,
    // and again at refreshAction()).
    struct Action {
        QString text;
        std::function<void()> run;
        std::function<bool()> available;
        // The window's keys that do the same ("Ctrl+Z"), told beside the button's text.
        QString keys;
    };

    // The bars of the window `context` belongs to (made on first use).
    static StatusMessages* of(QWidget* context);

    // A teal bar at the bottom of the window, with the action's button when one is given.
    void showMessage(const QString& text, const Action& action = {});
    // Removes the bar on screen, then shows the rounded "Нечего сохранять!" bubble in the middle.
    void showNothingToSave();

    QString currentText() const { return isVisible() ? text() : QString(); }
    bool currentIsBubble() const { return m_current.bubble; }
    int pendingCount() const { return static_cast<int>(m_queue.size()); }
    // The text of the action's button on screen; empty when there is none.
    QString currentActionText() const;
    // Ends the message on screen now (its time is up).
    void expireCurrent();
    // The button of the bar on screen goes when its action is no longer available.
    void refreshAction();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Message {
        QString text;
        bool bubble = false;
        Action action;
    };

    explicit StatusMessages(QWidget* window);
    void showNext();
    void place();
    void showAction(bool shown);
    void runAction();

    QQueue<Message> m_queue;
    Message m_current;
    QTimer m_timer;
    QPushButton* m_actionButton = nullptr;
};

// Shorthands for pages.
void showStatusMessage(QWidget* context, const QString& text, const StatusMessages::Action& action = {});
void showNothingToSave(QWidget* context);

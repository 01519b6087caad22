#pragma once

#include "ModalOverlay.h"

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// Shown while a long piece of work runs: its title, the step it is at (when it has several), a
// bar and "N из M", and «Отменить» when the work can be stopped. Neither a tap outside nor
// Escape closes it; the work that opened it closes it when it ends.
class ProgressDialog final : public ModalOverlay {
    Q_OBJECT
public:
    ProgressDialog(QWidget* context, const QString& title, int total);
    static ProgressDialog* start(QWidget* context, const QString& title, int total);

    // Opens the dialog unseen: it holds the window's input at once, so that nothing starts twice
    // while the work runs, but shows itself only if the work is still running after `delayMs`, so
    // that short work never flickers a dialog over the window. Escape is «Отменить» meanwhile.
    void openUnseenFor(int delayMs);
    // Whether the dialog is drawn: always after open(), after the delay after openUnseenFor().
    bool isSeen() const { return m_seen; }

    // Shows the new count and lets the window repaint; the user's input waits until the work ends.
    // For work on the interface thread.
    void setDone(int done);
    // Shows the new count; the window paints it in its own time. For work on another thread.
    void showDone(int done);
    // A new step of the work: its words above the bar, and its own count (none: the bar alone).
    void setStep(const QString& text, int total, bool counted);
    // Shows «Отменить», which calls `cancel` once and then says the work is being stopped.
    void setCancel(std::function<void()> cancel);
    int done() const { return m_done; }
    int total() const { return m_total; }
    QString countText() const;
    QString stepText() const;

protected:
    // Escape is «Отменить» when the work can be stopped, and nothing otherwise.
    void escapePressed() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void describeCount();
    void becomeSeen();

    int m_done = 0;
    int m_total = 0;
    bool m_counted = true;
    bool m_seen = true;
    QLabel* m_step = nullptr;
    QProgressBar* m_bar = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_cancelButton = nullptr;
    std::function<void()> m_cancel;
};

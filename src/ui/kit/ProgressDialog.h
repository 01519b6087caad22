#pragma once

#include "ModalOverlay.h"

class QLabel;
class QProgressBar;

// Shown while a long piece of work runs: its title, a bar and "N из M". Neither a tap outside
// nor Escape closes it; the work that opened it closes it.
class ProgressDialog final : public ModalOverlay {
    Q_OBJECT
public:
    ProgressDialog(QWidget* context, const QString& title, int total);
    static ProgressDialog* start(QWidget* context, const QString& title, int total);

    // Shows the new count and lets the window repaint; the user's input waits until the work ends.
    void setDone(int done);
    int done() const { return m_done; }
    int total() const { return m_total; }
    QString countText() const;

protected:
    void escapePressed() override {}

private:
    void describeCount();

    int m_done = 0;
    int m_total = 0;
    QProgressBar* m_bar = nullptr;
    QLabel* m_count = nullptr;
};

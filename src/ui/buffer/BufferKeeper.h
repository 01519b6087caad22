#pragma once

#include "core/buffer/BufferFile.h"

#include <QObject>
#include <QTimer>

class AppSession;
class QWidget;

// Keeps the Buffer across runs in its file beside the database: takes up the last run's Buffer
// at start and writes the Buffer a moment after it changed (a burst of changes is one write) and
// when the window goes. What goes wrong is told in a message of the window; a failing write is
// told once, not on every change.
class BufferKeeper final : public QObject {
    Q_OBJECT
public:
    static constexpr int writeDelayMs = 200;

    BufferKeeper(AppSession& session, QWidget* window);
    ~BufferKeeper() override;

    // The Buffer := the Buffer of the last run. Nothing is written before this.
    void restore();
    // Writes a change still waiting, now.
    void keep();

    const BufferFile& file() const { return m_file; }

private:
    void write();

    AppSession& m_session;
    QWidget* m_window;
    BufferFile m_file;
    QTimer m_delay;
    bool m_restored = false;
    bool m_failing = false;
};

#pragma once

#include "core/buffer/BufferFile.h"

#include <QObject>

class AppSession;
class QWidget;

// Keeps the Buffer across runs in its file beside the database: takes up the last run's Buffer
// at start and writes the Buffer whenever it changed. What goes wrong is told in a message of
// the window; a failing write is told once, not on every change.
class BufferKeeper final : public QObject {
    Q_OBJECT
public:
    BufferKeeper(AppSession& session, QWidget* window);

    // bufferEntries := the Buffer of the last run. Nothing is written before this.
    void restore();
    // Writes the Buffer when it differs from what its file holds.
    void keep();

    const BufferFile& file() const { return m_file; }

private:
    AppSession& m_session;
    QWidget* m_window;
    BufferFile m_file;
    bool m_failing = false;
};

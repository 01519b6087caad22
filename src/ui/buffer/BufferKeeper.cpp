#include "BufferKeeper.h"

#include "ui/kit/StatusMessages.h"
#include "ui/state/AppSession.h"

#include <QDir>

BufferKeeper::BufferKeeper(AppSession& session, QWidget* window)
    : QObject(window), m_session(session), m_window(window),
      m_file(QDir(session.database.folder()).filePath(QString::fromLatin1(BufferFile::fileName))) {
    m_delay.setSingleShot(true);
    m_delay.setInterval(writeDelayMs);
    connect(&m_delay, &QTimer::timeout, this, &BufferKeeper::write);
    connect(&session.buffer, &ExchangeBuffer::changed, this, [this] {
        if (m_restored)
            m_delay.start();
    });
}

// The window is going: a change still waiting is written, with nobody left to tell a failure.
BufferKeeper::~BufferKeeper() {
    if (m_delay.isActive())
        m_file.save(m_session.buffer.entries(), nullptr);
}

void BufferKeeper::restore() {
    const BufferFile::Loaded loaded = m_file.load();
    m_session.buffer.setEntries(loaded.entries);
    m_restored = true;
    if (!loaded.message.isEmpty())
        showStatusMessage(m_window, loaded.message);
}

void BufferKeeper::keep() {
    if (m_delay.isActive()) {
        m_delay.stop();
        write();
    }
}

void BufferKeeper::write() {
    QString error;
    // The file is written only when it differs from the Buffer.
    const bool saved = m_file.save(m_session.buffer.entries(), &error);
    if (!saved && !m_failing)
        showStatusMessage(m_window, error);
    m_failing = !saved;
}

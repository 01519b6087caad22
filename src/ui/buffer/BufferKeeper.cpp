#include "BufferKeeper.h"

#include "ui/app/AppSession.h"
#include "ui/app/StatusMessages.h"

#include <QDir>

BufferKeeper::BufferKeeper(AppSession& session, QWidget* window)
    : QObject(window), m_session(session), m_window(window),
      m_file(QDir(session.database.folder()).filePath(QString::fromLatin1(BufferFile::fileName))) {}

void BufferKeeper::restore() {
    const BufferFile::Loaded loaded = m_file.load();
    m_session.state.bufferEntries = loaded.entries;
    m_session.state.markAllTabsStale();
    if (!loaded.message.isEmpty())
        showStatusMessage(m_window, loaded.message);
}

void BufferKeeper::keep() {
    QString error;
    const bool saved = m_file.save(m_session.state.bufferEntries, &error);
    if (!saved && !m_failing)
        showStatusMessage(m_window, error);
    m_failing = !saved;
}

#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// One running program per data folder: two windows on one b4.db would overwrite each other's
// edits. The first start holds a lock file and listens on a local socket, both named after the
// data folder and kept in the runtime folder (RuntimeFolder), never in the data folder; a later
// start finds the lock taken, asks the first to raise its window and ends. A lock left by a
// crashed start is stale (its process is gone) and is taken over. The socket and the lock go
// when this object does.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    enum class Start {
        First,   // this start runs the window
        Another, // another start runs it and was asked to raise its window
        Unsure,  // no runtime folder or lock to be had: run without the guard
    };
    // Takes the lock, or tells the running start to raise its window.
    Start claim();

    // After claim() gave First: calls `raise` whenever a later start asks for the window.
    void listen(std::function<void()> raise);

    // The name of the socket and the lock for a data folder: the same for every spelling of its
    // path, and short, so that the socket's path fits whatever the folder's length.
    static QString serverName(const QString& folder);
    // Their files, in the runtime folder; empty when there is none.
    QString socketPath() const { return m_socketPath; }
    QString lockPath() const { return m_lockPath; }

private:
    class Listener;
    bool askRunningToRaise() const;
    void removeEarlierLock() const;

    QString m_folder;
    QString m_socketPath;
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
    Listener* m_listener = nullptr;
};

#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// One running program per data folder: two windows on one b4.db would overwrite each other's
// edits. The first start holds a lock file in the folder and listens on a local socket named
// after the folder; a later start finds the lock taken, asks the first to raise its window and
// ends. A lock left by a crashed start is stale (its process is gone) and is taken over.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    static constexpr const char* lockName = "pelmora.lock";

    explicit SingleInstance(QString folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    enum class Start {
        First,   // this start runs the window
        Another, // another start runs it and was asked to raise its window
        Unsure,  // the folder takes no lock (read-only, missing): run without the guard
    };
    // Takes the lock, or tells the running start to raise its window.
    Start claim();

    // After claim() gave First: calls `raise` whenever a later start asks for the window.
    void listen(std::function<void()> raise);

    // The local socket's name for a data folder: the same for every spelling of its path.
    static QString serverName(const QString& folder);

private:
    class Listener;
    bool askRunningToRaise() const;

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    Listener* m_listener = nullptr;
};

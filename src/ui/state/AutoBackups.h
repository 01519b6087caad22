#pragma once

#include "core/backup/AutoBackup.h"
#include "core/backup/AutoBackupSettings.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class BackgroundWork;
class DatabaseFile;

// The automatic copies of one run: their settings (read at first use, written at each change),
// the day's copy made on a thread of its own, and the one message a run gives when a copy of the
// day cannot be made. Copies that an action waits for (before a restore or a delete) are made by
// that action from request(), behind its progress dialog.
class AutoBackups final : public QObject {
    Q_OBJECT
public:
    explicit AutoBackups(DatabaseFile& database, QObject* parent = nullptr);
    // Asks the day's copy to stop and waits for it: nothing of it outlives the session.
    ~AutoBackups() override;
    AutoBackups(const AutoBackups&) = delete;
    AutoBackups& operator=(const AutoBackups&) = delete;

    bool enabled() const { return settings().enabled; }
    // Where the copies go: the folder chosen, or defaultFolder().
    QString folder() const;
    QString defaultFolder() const;
    bool folderChosen() const { return !settings().folder.isEmpty(); }
    // Kept in the settings file at once; false when it cannot be written (the change holds for
    // this run all the same).
    bool setEnabled(bool on);
    // Empty: the default folder.
    bool setFolder(const QString& folder);

    // What a copy made at `now` is made of, as values a job on another thread may take; nothing
    // when no copy is to be made: copies are off, or the database is not open (there is nothing a
    // copy could read).
    struct Request {
        QString source;
        QString folder;
        QDateTime now;
        AutoBackup::FreeBytes freeBytes;
        AutoBackup::Made make(const WorkProgress& work) const;
    };
    std::optional<Request> request(const QDateTime& now = QDateTime::currentDateTime()) const;

    // The copy of the calendar day of `now`, unless there is one already, on a thread of its own.
    // Nothing when a request() is nothing or the day's copy is being made.
    void startDaily(const QDateTime& now = QDateTime::currentDateTime());
    bool isRunning() const;

    // Told by the actions that made a copy themselves, so that lists of the copies follow.
    void tellCopied(const AutoBackup::Made& made);

    // For the tests: how many bytes the disk of a folder has free.
    void setFreeBytesForTests(AutoBackup::FreeBytes freeBytes) { m_freeBytes = std::move(freeBytes); }

signals:
    // The day's copy could not be made: the first time in a run, with why.
    void problem(const QString& message);
    // A copy was made, or copies removed, by any of the program's copies.
    void copiesChanged();

private:
    const AutoBackupSettings& settings() const;
    bool save();
    void dailyEnded();

    DatabaseFile& m_database;
    mutable std::optional<AutoBackupSettings> m_settings;
    AutoBackup::FreeBytes m_freeBytes = &DiskSpace::freeBytes;
    BackgroundWork* m_work = nullptr;
    std::shared_ptr<AutoBackup::Made> m_dailyMade;
    bool m_problemTold = false;
};

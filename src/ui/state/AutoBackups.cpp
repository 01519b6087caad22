/*
 * Keeps the copy settings in memory after one read and runs the day's copy on a BackgroundWork. A
 * request gathers plain values on the calling thread, and the job works from those alone, leaving
 * its result in a shared object. When the work has ended, dailyEnded takes that result, logs it
 * and tells the listeners.
 */
#include "AutoBackups.h"

#include "BackgroundWork.h"
#include "core/store/DatabaseFile.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAutoBackups, "pelmora.autobackups")

AutoBackups::AutoBackups(DatabaseFile& database, QObject* parent) : QObject(parent), m_database(database) {}

AutoBackups::~AutoBackups() {
    // The work has no parent, so it is deleted by hand; its destructor asks the stop and waits for
    // the thread. It is null if no daily copy was ever started, which delete accepts.
    delete m_work;
}

const AutoBackupSettings& AutoBackups::settings() const {
    if (!m_settings)
        m_settings = AutoBackupSettings::read(m_database.folder());
    return *m_settings;
}

QString AutoBackups::folder() const {
    return settings().folderIn(m_database.folder());
}

QString AutoBackups::defaultFolder() const {
    return AutoBackupSettings::defaultFolder(m_database.folder());
}

bool AutoBackups::save() {
    // Dereferences m_settings directly, so settings() must have run first; both setters call it
    // for that reason alone.
    const bool saved = m_settings->write(m_database.folder());
    if (!saved)
        qCWarning(lcAutoBackups) << "the settings file cannot be written";
    return saved;
}

bool AutoBackups::setEnabled(bool on) {
    settings();
    m_settings->enabled = on;
    return save();
}

bool AutoBackups::setFolder(const QString& folder) {
    settings();
    // The default folder is stored as empty, so choosing it by hand counts as not chosen.
    m_settings->folder = folder == defaultFolder() ? QString() : folder;
    return save();
}

AutoBackup::Made AutoBackups::Request::make(const WorkProgress& work) const {
    return AutoBackup::make(source, folder, now, work, freeBytes);
}

std::optional<AutoBackups::Request> AutoBackups::request(const QDateTime& now) const {
    if (!enabled() || !m_database.isOpen())
        return std::nullopt;
    return Request{m_database.path(), folder(), now, m_freeBytes};
}

void AutoBackups::startDaily(const QDateTime& now) {
    const std::optional<Request> wanted = request(now);
    if (!wanted || isRunning())
        return;
    if (!m_work) {
        m_work = new BackgroundWork;
        connect(m_work, &BackgroundWork::finished, this, &AutoBackups::dailyEnded);
    }
    // Each run gets a fresh result, owned jointly with the job.
    m_dailyMade = std::make_shared<AutoBackup::Made>();
    m_work->start([made = m_dailyMade, request = *wanted](const WorkProgress& work) {
        *made = AutoBackup::makeDaily(request.source, request.folder, request.now, work, request.freeBytes);
    });
}

bool AutoBackups::isRunning() const {
    return m_work && m_work->isRunning();
}

void AutoBackups::dailyEnded() {
    // BackgroundWork waits for the thread before it emits finished, so the result needs no lock.
    const AutoBackup::Made made = *std::exchange(m_dailyMade, nullptr);
    switch (made.outcome) {
    case AutoBackup::Made::Outcome::Made:
        qCDebug(lcAutoBackups) << "the day's copy made:" << made.path;
        break;
    case AutoBackup::Made::Outcome::NotDue:
        qCDebug(lcAutoBackups) << "the day's copy is there already";
        break;
    default:
        qCDebug(lcAutoBackups) << "the day's copy not made:" << made.message;
    }
    tellCopied(made);
    const bool failed = made.outcome == AutoBackup::Made::Outcome::NoRoom ||
                        made.outcome == AutoBackup::Made::Outcome::Failed;
    // The flag is never reset: later failures reach only the log.
    if (failed && !m_problemTold) {
        m_problemTold = true;
        emit problem(made.message);
    }
}

void AutoBackups::tellCopied(const AutoBackup::Made& made) {
    // Old copies may have been removed even when no new one was made.
    if (made.outcome == AutoBackup::Made::Outcome::Made || !made.removed.isEmpty())
        emit copiesChanged();
}

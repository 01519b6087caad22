/*
 * Keeps a process-wide, mutex-guarded list of damaged rows until someone takes it. note records a
 * row and may wake the listener, takeNew hands over what has gathered, and forget starts afresh
 * for another file.
 */
#include "DamagedValues.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QSet>

#include <utility>

Q_LOGGING_CATEGORY(lcDamaged, "pelmora.damaged")

namespace DamagedValues {

namespace {

struct Registry {
    QMutex mutex;
    QSet<QString> told;
    QStringList fresh;
    std::function<void()> listener;
};

Registry& damagedRegistry() {
    static Registry instance;
    return instance;
}

} // namespace

void note(const QString& row, const QString& place, const QString& problem) {
    Registry& r = damagedRegistry();
    // The listener is copied under the lock and called after its release: a listener that calls
    // takeNew would otherwise deadlock on the non-recursive mutex.
    std::function<void()> call;
    {
        const QMutexLocker lock(&r.mutex);
        if (r.told.contains(row))
            return;
        r.told.insert(row);
        r.fresh << place + QStringLiteral(" — ") + problem;
        qCDebug(lcDamaged) << row << problem;
        // Only the first row in an empty list triggers a call; later ones wait silently until
        // takeNew empties it.
        if (r.fresh.size() == 1)
            call = r.listener;
    }
    if (call)
        call();
}

QStringList takeNew() {
    Registry& r = damagedRegistry();
    const QMutexLocker lock(&r.mutex);
    // Only fresh is emptied; told keeps the rows, so they are not reported again.
    return std::exchange(r.fresh, {});
}

void forget() {
    Registry& r = damagedRegistry();
    const QMutexLocker lock(&r.mutex);
    r.told.clear();
    r.fresh.clear();
}

QString message(const QStringList& rows, const QString& file) {
    if (rows.isEmpty())
        return QString();
    QString text = QStringLiteral("В базе данных «%1» повреждена запись %2.").arg(file, rows.first());
    if (rows.size() > 1)
        text += QStringLiteral(" Повреждённых записей ещё: %1.").arg(rows.size() - 1);
    return text;
}

void setListener(std::function<void()> listener) {
    Registry& r = damagedRegistry();
    const QMutexLocker lock(&r.mutex);
    r.listener = std::move(listener);
}

} // namespace DamagedValues

/*
 * Builds the folders, entries, files and pipes that tests need, throwing when one cannot be made
 * so that a test does not go on with bad data. The pipe has a guard thread that sleeps until it is
 * stopped or its patience runs out, then opens the pipe to free a waiting reader.
 */
#include "TestSupport.h"

#include <QFile>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

TestFolder::TestFolder() {
    if (!m_dir.isValid())
        throw std::runtime_error("cannot make a temporary folder");
}

Eat makeEat(const QString& name, double weight, double prote, double fat, double carb, double calo,
            std::int64_t clock) {
    Eat eat;
    eat.name = name;
    eat.weight = weight;
    eat.prote = prote;
    eat.fat = fat;
    eat.carb = carb;
    eat.calo = calo;
    eat.clock = clock;
    return eat;
}

QStringList names(const QList<Eat>& entries) {
    QStringList list;
    for (const Eat& entry : entries)
        list.append(entry.name);
    return list;
}

QString str(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as a failure too, so a test never works on a truncated file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

PipeInPlace::PipeInPlace(const QString& path, std::chrono::seconds patience)
    : m_path(QFile::encodeName(path)) {
    if (::mkfifo(m_path.constData(), 0600) != 0)
        throw std::runtime_error("cannot make a pipe at " + path.toStdString());
    m_guard = std::thread([this, patience] {
        std::unique_lock lock(m_mutex);
        // True means released() stopped the guard in time; false means the patience ran out with
        // the pipe still in use.
        if (m_stop.wait_for(lock, patience, [this] { return m_stopped; }))
            return;
        while (!m_stopped) {
            // A writer that comes and goes: a reader waiting in open() goes on and reads the end.
            const int writer = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
            // A non-blocking open for writing fails while nobody has the pipe open for reading, so
            // success shows that there was a reader.
            if (writer >= 0) {
                m_released = true;
                ::close(writer);
            }
            m_stop.wait_for(lock, std::chrono::seconds(1), [this] { return m_stopped; });
        }
    });
}

PipeInPlace::~PipeInPlace() {
    released();
}

bool PipeInPlace::released() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_stop.notify_all();
    // The join comes before m_released is read, so the guard can no longer change it. A second
    // call, as from the destructor, finds nothing to join and returns the same answer.
    if (m_guard.joinable())
        m_guard.join();
    return m_released;
}

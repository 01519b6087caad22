#pragma once

#include "core/store/DatabaseFile.h"
#include "core/store/Eat.h"
#include "core/store/Stores.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// A temporary folder for one test; removed when the test ends.
class TestFolder {
public:
    TestFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// A fresh copy of the shipped database with its stores, in its own temporary folder.
struct TestDatabase {
    TestFolder folder;
    DatabaseFile database{folder.path()};
    Stores stores{database};
    TestDatabase* operator->() { return this; }
};

// An entry with the values most tests need.
Eat makeEat(const QString& name, double weight, double prote, double fat, double carb, double calo,
            std::int64_t clock = 0);
// The entries' names, in their order.
QStringList names(const QList<Eat>& entries);

// A text written in UTF-8 in the test's source (Russian names and messages).
QString str(const char* utf8);

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

// A named pipe made in place of a file, for code that must never wait on one. Should the code
// open it and wait all the same, a guard opens it for writing once `patience` has passed, again
// every second, so that the test ends and tells instead of hanging.
class PipeInPlace {
public:
    explicit PipeInPlace(const QString& path, std::chrono::seconds patience = std::chrono::seconds(30));
    ~PipeInPlace();
    PipeInPlace(const PipeInPlace&) = delete;
    PipeInPlace& operator=(const PipeInPlace&) = delete;

    // Stops the guard; whether it had to let a waiting reader go.
    bool released();

private:
    QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopped = false;
    bool m_released = false;
    std::thread m_guard;
};

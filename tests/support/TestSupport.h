#pragma once

#include "core/store/Eat.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class AppSession;

// A temporary folder for one test; removed when the test ends.
class TestFolder {
public:
    TestFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// A session on a fresh copy of the shipped database in its own temporary folder.
struct TestSession {
    TestSession();
    ~TestSession();
    TestFolder folder;
    std::unique_ptr<AppSession> session;
    AppSession& operator*() { return *session; }
    AppSession* operator->() { return session.get(); }
};

// An entry with the values most tests need.
Eat makeEat(const QString& name, double weight, double prote, double fat, double carb, double calo,
            std::int64_t clock = 0);

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

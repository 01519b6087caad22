/*
 * Builds and lists diary entries and moves whole files between disk and memory for the tests.
 * Folder and file failures are thrown, so a test stops at the cause instead of going on with empty
 * data.
 */
#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>
#include <stdexcept>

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
    // Opening for writing empties an existing file first. A short write counts as a failure too,
    // as write() returns the number of bytes taken, or -1.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

#pragma once

#include "core/store/Eat.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The Buffer kept between runs: a small JSON file beside the database (not in it: other tools
// read the database's tables). It is written whole, through a temporary file, after every change,
// and read once at start. A file that cannot be read is never overwritten: a damaged one is
// renamed aside first, one that cannot be opened keeps saving off for the run.
class BufferFile {
public:
    static constexpr const char* fileName = "buffer.json";
    // A larger file is no Buffer this program wrote.
    static constexpr qint64 sizeCap = 16 * 1024 * 1024;

    explicit BufferFile(QString path);

    const QString& path() const { return m_path; }

    struct Loaded {
        QList<Eat> entries;
        QString message; // for the user when the kept Buffer could not be taken up; empty otherwise
    };

    // The Buffer of the last run; empty when there was none. Enables save().
    Loaded load();

    // Writes the entries when they differ from what the file holds. Does nothing before load() and
    // after a load that could not read the file. Returns false with a message for the user when the
    // file could not be written.
    bool save(const QList<Eat>& entries, QString* error = nullptr);

    bool canSave() const { return m_loaded && !m_blocked; }

    // The file's contents for a list of entries, and back; decode gives nothing for anything this
    // program would not have written (a value beyond AmountLimit::largest, a slot outside 0..4),
    // with what is wrong in `problem`. Names longer than NameCap::longest are cut and counted in
    // `namesCut`.
    static QByteArray encode(const QList<Eat>& entries);
    static std::optional<QList<Eat>> decode(const QByteArray& bytes, QString* problem = nullptr,
                                            int* namesCut = nullptr);

private:
    QString m_path;
    bool m_loaded = false;
    bool m_blocked = false;
    std::optional<QList<Eat>> m_written; // what the file holds, when known
};

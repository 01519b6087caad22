#pragma once

#include "core/app/NameCap.h"
#include "core/store/Eat.h"
#include "core/workbook/WorkbookLayouts.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The Buffer kept between runs: a small JSON file beside the database (not in it: other tools
// read the database's tables). It is written whole, through a temporary file, after every change,
// and read once at start, as KeptFile reads: without waiting on whatever stands in its place. A
// file that cannot be read is never overwritten: a damaged one is renamed aside first, one that
// cannot be opened keeps saving off for the run.
//
// Writing and reading share one size cap: what save() writes, load() reads back, and a Buffer
// whose file would be larger is not written (the file keeps the last one that fitted).
class BufferFile {
public:
    static constexpr const char* fileName = "buffer.json";
    // The room one entry takes in the file at most when it came from a workbook: a name of
    // NameCap::longest characters of three bytes each (the import keeps no control characters,
    // whose escapes are longer), its numbers at their longest and the layout around them.
    static constexpr qint64 entryRoom = 3 * NameCap::longest + 512;
    // The largest file: the most entries a workbook import gives, each at its largest. A larger
    // file is no Buffer this program wrote.
    static constexpr qint64 sizeCap = qint64{Workbook::entryCap} * entryRoom;

    // `cap` is the size cap of both load() and save().
    explicit BufferFile(QString path, qint64 cap = sizeCap);

    const QString& path() const { return m_path; }

    struct Loaded {
        QList<Eat> entries;
        QString message; // for the user when the kept Buffer could not be taken up; empty otherwise
    };

    // The Buffer of the last run; empty when there was none. Enables save().
    Loaded load();

    // Writes the entries when they differ from what the file holds. Does nothing before load() and
    // after a load that could not read the file. Returns false with a message for the user when the
    // file could not be written, or would be larger than the cap (the file is then left as it was).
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
    qint64 m_cap;
    bool m_loaded = false;
    bool m_blocked = false;
    std::optional<QList<Eat>> m_written; // what the file holds, when known
};

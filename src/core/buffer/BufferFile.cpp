/*
 * Keeps a list of entries on disk as one JSON document with a format name and a version, and reads
 * it back under strict checks. load() has to run first: save() writes nothing before it, and
 * load() decides whether saving is possible at all. The two share m_written, the list the file is
 * known to hold, or nothing when that is unknown; save() skips the write when the new list equals
 * it. Decoding is all or nothing: one bad entry rejects the file, while an overlong name is only
 * shortened and counted.
 */
#include "BufferFile.h"

#include "core/app/AmountLimit.h"
#include "core/app/NameCap.h"
#include "core/files/KeptFile.h"
#include "core/files/WholeFileWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcBufferFile, "pelmora.bufferfile")

namespace {

const QString formatName = QStringLiteral("pelmora-buffer");
constexpr int formatVersion = 1;
constexpr int slotCount = 5;
// Whole numbers a JSON number holds exactly.
constexpr double bufferExactLimit = 9007199254740992.0; // 2^53

// Returns false in every case, so a caller can record the reason and leave in one statement;
// `problem` may be null.
bool fail(QString* problem, const QString& what) {
    if (problem)
        *problem = what;
    return false;
}

// A number the program could have held: finite and no larger than any food's value.
std::optional<double> plausibleNumber(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    // Written as a negated <= so that a NaN, for which the comparison is false, is refused too.
    // Negative values pass down to -AmountLimit::largest.
    if (!value.isDouble() || !(std::fabs(value.toDouble()) <= AmountLimit::largest))
        return std::nullopt;
    return value.toDouble();
}

std::optional<std::int64_t> wholeNumber(const QJsonObject& object, const QString& key) {
    const QJsonValue json = object.value(key);
    const std::optional<double> value =
        json.isDouble() && std::isfinite(json.toDouble()) ? std::optional(json.toDouble()) : std::nullopt;
    // 3.0 passes and 3.5 does not. The size is checked before the cast below, because converting a
    // double that std::int64_t cannot hold is undefined behaviour.
    if (!value || std::trunc(*value) != *value || std::fabs(*value) > bufferExactLimit)
        return std::nullopt;
    return static_cast<std::int64_t>(*value);
}

// Fills `entry` field by field and stops at the first fault, so after a false result it may be
// half filled; decode() then drops it together with the entries read before it.
bool readEntry(const QJsonValue& value, Eat& entry, QString* problem, int& namesCut) {
    if (!value.isObject())
        return fail(problem, QStringLiteral("an entry is not an object"));
    const QJsonObject object = value.toObject();
    // The id may be absent, as encode() leaves it out for an entry without one. An id that is
    // present but not a whole number still refuses the entry.
    if (object.contains(QStringLiteral("id"))) {
        const std::optional<std::int64_t> id = wholeNumber(object, QStringLiteral("id"));
        if (!id)
            return fail(problem, QStringLiteral("an id is not a whole number"));
        entry.id = *id;
    }
    const std::optional<std::int64_t> day = wholeNumber(object, QStringLiteral("day"));
    const std::optional<std::int64_t> clock = wholeNumber(object, QStringLiteral("clock"));
    if (!day || !clock)
        return fail(problem, QStringLiteral("day or clock is not a whole number"));
    // With slotCount 5 the slots are 0 to 4, so a clock of 5 is already refused.
    if (*clock < 0 || *clock >= slotCount)
        return fail(problem, QStringLiteral("clock %1 is no meal slot").arg(*clock));
    entry.day = *day;
    entry.clock = *clock;
    const QJsonValue name = object.value(QStringLiteral("name"));
    if (!name.isString())
        return fail(problem, QStringLiteral("a name is not a text"));
    entry.name = name.toString();
    if (NameCap::tooLong(entry.name)) {
        entry.name = NameCap::cut(entry.name);
        ++namesCut;
    }
    // Pairs each JSON key with the member it fills, so the five numbers share one check and one
    // error text. The keys must match those encode() writes, as a missing one refuses the entry.
    const struct {
        const char* key;
        double Eat::*field;
    } numbers[] = {{"weight", &Eat::weight},
                   {"prote", &Eat::prote},
                   {"fat", &Eat::fat},
                   {"carb", &Eat::carb},
                   {"calo", &Eat::calo}};
    for (const auto& number : numbers) {
        const std::optional<double> read = plausibleNumber(object, QString::fromLatin1(number.key));
        if (!read)
            return fail(problem,
                        QStringLiteral("%1 is not a number of a food").arg(QLatin1String(number.key)));
        entry.*number.field = *read;
    }
    return true;
}

QString megabytes(qint64 bytes) {
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1);
}

} // namespace

BufferFile::BufferFile(QString path, qint64 cap) : m_path(std::move(path)), m_cap(cap) {}

QByteArray BufferFile::encode(const QList<Eat>& entries) {
    QJsonArray list;
    for (const Eat& e : entries) {
        // Day, clock and id go out as doubles, which hold whole numbers exactly up to 2^53;
        // wholeNumber() applies the same bound when they are read back.
        QJsonObject object{{QStringLiteral("day"), static_cast<double>(e.day)},
                           {QStringLiteral("clock"), static_cast<double>(e.clock)},
                           {QStringLiteral("weight"), e.weight},
                           {QStringLiteral("name"), e.name},
                           {QStringLiteral("prote"), e.prote},
                           {QStringLiteral("fat"), e.fat},
                           {QStringLiteral("carb"), e.carb},
                           {QStringLiteral("calo"), e.calo}};
        // Left out rather than written as null: readEntry() would take a null id for a malformed
        // one and reject the file.
        if (e.id)
            object.insert(QStringLiteral("id"), static_cast<double>(*e.id));
        list.append(object);
    }
    const QJsonObject root{{QStringLiteral("format"), formatName},
                           {QStringLiteral("version"), formatVersion},
                           {QStringLiteral("entries"), list}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// `namesCut` is set only on success; after a failure it keeps the caller's value and only
// `problem` tells what happened.
std::optional<QList<Eat>> BufferFile::decode(const QByteArray& bytes, QString* problem, int* namesCut) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        fail(problem, QStringLiteral("not JSON: %1 at %2").arg(error.errorString()).arg(error.offset));
        return std::nullopt;
    }
    // For a document that is an array, object() gives an empty object, so taking the root before
    // the isObject() check does no harm.
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QStringLiteral("format")).toString() != formatName) {
        fail(problem, QStringLiteral("not a Buffer file"));
        return std::nullopt;
    }
    // A missing version, or one that is no integer, reads as -1 and is refused like a foreign
    // number.
    if (root.value(QStringLiteral("version")).toInt(-1) != formatVersion) {
        fail(problem, QStringLiteral("unknown version"));
        return std::nullopt;
    }
    const QJsonValue list = root.value(QStringLiteral("entries"));
    if (!list.isArray()) {
        fail(problem, QStringLiteral("no list of entries"));
        return std::nullopt;
    }
    QList<Eat> entries;
    int cut = 0;
    for (const QJsonValue& value : list.toArray()) {
        Eat entry;
        if (!readEntry(value, entry, problem, cut))
            return std::nullopt;
        entries.append(entry);
    }
    if (namesCut)
        *namesCut = cut;
    return entries;
}

// Ends in one of three states: m_written known, so an equal list is not written again; m_written
// unknown, so the next save writes whatever it is given; or m_blocked set, so save() leaves the
// file alone.
BufferFile::Loaded BufferFile::load() {
    m_loaded = true;
    m_blocked = false;
    m_written.reset();
    const QString shown = QDir::toNativeSeparators(m_path);

    // Opened without waiting and checked on the open file: a pipe or a device (/dev/zero) put in
    // its place, even between a look and the open, is no kept Buffer.
    const KeptFile::Read read = KeptFile::read(m_path, m_cap);
    QString problem;
    std::optional<QList<Eat>> entries;
    int namesCut = 0;
    switch (read.status) {
    case KeptFile::Read::Status::Missing:
        // No file counts as an empty list: saving an empty Buffer then creates none, and the first
        // entry does.
        m_written = QList<Eat>();
        return {};
    case KeptFile::Read::Status::CannotOpen:
        // Not readable now, perhaps readable later: leave it alone and never write over it.
        m_blocked = true;
        qCWarning(lcBufferFile) << "cannot open" << m_path << read.error;
        return {{},
                QStringLiteral("Не удалось прочитать буфер обмена прошлого запуска (%1): %2.\n"
                               "Буфер пуст, изменения в нем не сохраняются до перезапуска.")
                    .arg(shown, read.error)};
    case KeptFile::Read::Status::NotRegular:
        // This case and the next only set `problem` and leave `entries` empty, so they take the
        // same path below as a file that failed to decode.
        problem = QStringLiteral("not a regular file");
        break;
    case KeptFile::Read::Status::TooLarge:
        problem = QStringLiteral("larger than %1 bytes").arg(m_cap);
        break;
    case KeptFile::Read::Status::Read:
        entries = decode(read.bytes, &problem, &namesCut);
        break;
    }
    if (entries) {
        // Cut names differ from the file: the next save writes them cut.
        m_written = namesCut > 0 ? std::optional<QList<Eat>>() : entries;
        return {*entries, namesCut > 0 ? QStringLiteral("Буфер обмена прошлого запуска прочитан. ") +
                                             NameCap::message(namesCut)
                                       : QString()};
    }

    qCWarning(lcBufferFile) << "damaged" << m_path << problem;
    // Renamed, never copied: what stands there is moved whole, whatever it is.
    const QString aside = KeptFile::setAside(m_path);
    // The damaged file still stands at m_path, so saving has to be blocked or the next save would
    // replace it.
    if (aside.isEmpty()) {
        m_blocked = true;
        return {{},
                QStringLiteral("Буфер обмена прошлого запуска поврежден и не прочитан (%1).\n"
                               "Буфер пуст, изменения в нем не сохраняются до перезапуска.")
                    .arg(shown)};
    }
    // The damaged file now has another name and m_path is free, the same state as when the file
    // was missing.
    m_written = QList<Eat>();
    return {{},
            QStringLiteral("Буфер обмена прошлого запуска поврежден и не прочитан.\nФайл сохранен как %1, "
                           "буфер пуст.")
                .arg(QDir::toNativeSeparators(aside))};
}

bool BufferFile::save(const QList<Eat>& entries, QString* error) {
    if (!canSave())
        return true; // nothing to do: the file is not ours to write this run
    // An unknown m_written never matches, so the write goes ahead even for a list that equals the
    // last one.
    if (m_written && *m_written == entries)
        return true;

    const QString shown = QDir::toNativeSeparators(m_path);
    auto failed = [&](const QString& why) {
        m_written.reset(); // the file may hold anything now: the next change writes it again
        if (error)
            *error = QStringLiteral("Не удалось сохранить буфер обмена (%1): %2").arg(shown, why);
        qCWarning(lcBufferFile) << "cannot write" << m_path << why;
        return false;
    };
    const QByteArray bytes = encode(entries);
    // Checked on the encoded bytes, the same measure load() applies to the file, and before
    // anything on disk is touched. The refusal still clears m_written, so later calls try again
    // and succeed once the list fits.
    if (bytes.size() > m_cap) {
        // Written, it would be set aside as damaged at the next start.
        return failed(QStringLiteral("буфер слишком велик (%1 МБ, сохраняется не больше %2 МБ); "
                                     "он сохранится, когда записей станет меньше")
                          .arg(megabytes(bytes.size()), megabytes(m_cap)));
    }
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return failed(QStringLiteral("не удалось создать папку"));
    // The result is the reason for a failure, and an empty text means the write succeeded.
    const QString why = writeWholeFile(m_path, bytes);
    if (!why.isEmpty())
        return failed(why);
    // Set only after the write succeeded; set earlier, a failed write would make the next save of
    // the same list look done.
    m_written = entries;
    return true;
}

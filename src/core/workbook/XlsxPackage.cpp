#include "XlsxPackage.h"

#include "ReadMonitor.h"
#include "WorkbookError.h"
#include "XlsxPartStream.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr char oleMagic[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// Record signatures and fixed sizes of the zip format.
constexpr quint32 localHeaderSignature = 0x04034b50;
constexpr quint32 directorySignature = 0x02014b50;
constexpr quint32 endSignature = 0x06054b50;
constexpr quint32 zip64EndSignature = 0x06064b50;
constexpr quint32 zip64LocatorSignature = 0x07064b50;
constexpr qint64 localHeaderSize = 30;
constexpr qint64 directoryRecordSize = 46;
constexpr qint64 endSize = 22;
constexpr qint64 zip64EndSize = 56;
constexpr qint64 zip64LocatorSize = 20;
constexpr quint32 inZip64Field = 0xFFFFFFFF;

// The device's bytes are read in windows of this size while the directory is walked.
constexpr qint64 cacheSize = 256 * 1024;

quint16 u16(const char* at) {
    return qFromLittleEndian<quint16>(at);
}
quint32 u32(const char* at) {
    return qFromLittleEndian<quint32>(at);
}
quint64 u64(const char* at) {
    return qFromLittleEndian<quint64>(at);
}

// Password-protected .xlsx files are OLE compound files holding the streams EncryptedPackage and
// EncryptionInfo; their directory stores names in UTF-16LE.
QByteArray oleName(const char16_t* name) {
    const QString text = QString::fromUtf16(name);
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

[[noreturn]] void fail(const QString& format, const QString& fileName) {
    throw WorkbookError(format.arg(fileName));
}

QString passwordProtected() {
    return QStringLiteral("Файл «%1» защищён паролем. Снимите пароль и сохраните книгу заново.");
}

// The key a part is looked up by: its name with ASCII letters in lower case, as the package format
// compares names, and Windows' "\" read as the "/" it stands for, as the programs that read such
// packages read it.
QByteArray lookUpKey(QByteArray name) {
    return name.toLower().replace('\\', '/');
}

quint64 hashOf(const QByteArray& key) {
    quint64 hash = 14695981039346656037ULL; // FNV-1a
    for (const char c : key) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

} // namespace

XlsxPackage::XlsxPackage(const QByteArray& bytes, const QString& fileName, Workbook::ReadMonitor* monitor)
    : m_bytes(bytes), m_size(bytes.size()), m_fileName(fileName), m_monitor(monitor) {
    readDirectory();
}

XlsxPackage::XlsxPackage(QIODevice& device, const QString& fileName, Workbook::ReadMonitor* monitor)
    : m_device(&device), m_size(device.size()), m_fileName(fileName), m_monitor(monitor) {
    readDirectory();
}

XlsxPackage::~XlsxPackage() = default;

bool XlsxPackage::readInto(qint64 at, qint64 length, QByteArray& buffer) const {
    buffer.resize(length);
    return m_device->seek(at) && m_device->read(buffer.data(), length) == length;
}

const char* XlsxPackage::bytesAt(qint64 at, qint64 length, QByteArray& scratch) const {
    if (at < 0 || length < 0 || at > m_size || length > m_size - at)
        return nullptr;
    if (!m_device)
        return m_bytes.constData() + at;
    return readInto(at, length, scratch) ? scratch.constData() : nullptr;
}

// A window of the file that reads ahead, for the many small records of the directory; what it
// returns stays valid until the next call.
const char* XlsxPackage::cached(qint64 at, qint64 length) const {
    if (at < 0 || length < 0 || at > m_size || length > m_size - at)
        return nullptr;
    if (!m_device)
        return m_bytes.constData() + at;
    if (m_cacheAt < 0 || at < m_cacheAt || at + length > m_cacheAt + m_cache.size()) {
        m_cacheAt = -1;
        if (!readInto(at, std::min(std::max(length, cacheSize), m_size - at), m_cache))
            return nullptr;
        m_cacheAt = at;
    }
    return m_cache.constData() + (at - m_cacheAt);
}

// Whether the file holds `needle` anywhere, read a window at a time.
bool XlsxPackage::fileContains(const QByteArray& needle) const {
    const qint64 overlap = needle.size() - 1;
    for (qint64 at = 0; at < m_size; at += cacheSize - overlap) {
        const qint64 length = std::min(cacheSize, m_size - at);
        const char* window = cached(at, length);
        if (!window)
            return false;
        if (QByteArrayView(window, length).contains(needle))
            return true;
        if (at + length == m_size)
            break;
    }
    return false;
}

void XlsxPackage::damaged() const {
    fail(QStringLiteral("Файл «%1» повреждён: это не целый zip-архив книги Excel."), m_fileName);
}

// The end record is the last one in the file's final 64 KB; Zip64 end records, when a locator
// stands before it, give the directory's place and size instead. Directory records are read up to
// the count the end record gives; a directory that cannot be walked to its end keeps the entries
// before the fault.
void XlsxPackage::readDirectory() {
    const char* start = cached(0, std::min<qint64>(m_size, 8));
    const QByteArray head(start ? start : "", start ? std::min<qint64>(m_size, 8) : 0);
    if (head.startsWith(QByteArray::fromRawData(oleMagic, 8))) {
        if (fileContains(oleName(u"EncryptedPackage")) || fileContains(oleName(u"EncryptionInfo")))
            fail(passwordProtected(), m_fileName);
        fail(QStringLiteral("Файл «%1» сохранён в старом формате Excel 97–2003 (.xls). Откройте его в "
                            "Excel или LibreOffice и сохраните как книгу .xlsx."),
             m_fileName);
    }
    if (!head.startsWith("PK"))
        fail(QStringLiteral("Файл «%1» не является книгой Excel (.xlsx)."), m_fileName);

    const qint64 tailAt = std::max<qint64>(0, m_size - endSize - 0xFFFF);
    const char* tail = cached(tailAt, m_size - tailAt);
    if (!tail)
        damaged();
    qint64 endAt = -1;
    for (qint64 at = m_size - endSize; at >= tailAt; --at) {
        if (u32(tail + (at - tailAt)) == endSignature) {
            endAt = at;
            break;
        }
    }
    if (endAt < 0)
        damaged();
    const char* end = tail + (endAt - tailAt);
    quint64 count = u16(end + 10);
    quint64 directorySize = u32(end + 12);
    quint64 directoryAt = u32(end + 16);
    qint64 directoryEnd = endAt; // where the directory should end, as the file lies

    const qint64 locatorAt = endAt - zip64LocatorSize;
    if (locatorAt >= 0 && u32(cached(locatorAt, zip64LocatorSize)) == zip64LocatorSignature) {
        const quint64 recordAt = u64(cached(locatorAt, zip64LocatorSize) + 8);
        // Data before the zip moves the record from where the locator says: it stands right
        // before the locator then.
        qint64 zip64At = -1;
        for (const qint64 candidate :
             {static_cast<qint64>(std::min<quint64>(recordAt, m_size)), locatorAt - zip64EndSize}) {
            const char* record = cached(candidate, zip64EndSize);
            if (record && u32(record) == zip64EndSignature) {
                zip64At = candidate;
                break;
            }
        }
        if (zip64At < 0)
            damaged();
        const char* record = cached(zip64At, zip64EndSize);
        count = u64(record + 32);
        directorySize = u64(record + 40);
        directoryAt = u64(record + 48);
        directoryEnd = zip64At;
    }
    if (directoryAt > static_cast<quint64>(directoryEnd) ||
        directorySize > static_cast<quint64>(directoryEnd) - directoryAt)
        damaged();
    m_shift = directoryEnd - static_cast<qint64>(directoryAt + directorySize);

    qint64 at = static_cast<qint64>(directoryAt) + m_shift;
    m_records.reserve(static_cast<size_t>(std::min<quint64>(count, entryCap)));
    for (quint64 number = 0; number < count; ++number) {
        if (m_monitor && (number & 0xFFF) == 0)
            m_monitor->checkStop();
        const char* record = cached(at, directoryRecordSize);
        if (!record || u32(record) != directorySignature)
            break;
        if (m_records.size() >= static_cast<size_t>(entryCap))
            throw WorkbookError(QStringLiteral("Файл «%1» не читается: в нём больше %2 частей.")
                                    .arg(m_fileName)
                                    .arg(entryCap));
        Record r;
        r.directoryAt = at;
        r.flags = u16(record + 8);
        r.method = u16(record + 10);
        r.dosDate = u32(record + 12);
        r.crc = u32(record + 16);
        quint64 packedSize = u32(record + 20);
        quint64 size = u32(record + 24);
        r.nameLength = u16(record + 28);
        const quint16 extraLength = u16(record + 30);
        const quint16 commentLength = u16(record + 32);
        r.internalAttributes = u16(record + 36);
        r.externalAttributes = u32(record + 38);
        quint64 localHeaderAt = u32(record + 42);

        // The Zip64 field holds, in this order, the uncompressed size, the compressed size and the
        // local header's offset, each only when its 32-bit field says 0xFFFFFFFF.
        const qint64 extraAt = at + directoryRecordSize + r.nameLength;
        const char* extra = cached(extraAt, extraLength);
        if (!extra)
            break;
        for (qint64 field = 0; field + 4 <= extraLength;) {
            const quint16 id = u16(extra + field);
            const qint64 body = field + 4;
            const qint64 fieldEnd = body + u16(extra + field + 2);
            if (fieldEnd > extraLength)
                break;
            if (id == 0x0001) {
                qint64 value = body;
                for (quint64* target : {&size, &packedSize, &localHeaderAt}) {
                    if (*target != inZip64Field || value + 8 > fieldEnd)
                        continue;
                    *target = u64(extra + value);
                    value += 8;
                }
                break;
            }
            field = fieldEnd;
        }
        // Sizes beyond the file are cut to it here; what they then miss is damage, found when the
        // part is read.
        r.packedSize = static_cast<qint64>(std::min<quint64>(packedSize, m_size));
        r.size = static_cast<qint64>(std::min<quint64>(size, std::numeric_limits<qint64>::max()));
        r.localHeaderAt = static_cast<qint64>(std::min<quint64>(localHeaderAt, m_size));
        m_records.push_back(r);
        at = extraAt + extraLength + commentLength;
    }

    m_byKey.reserve(m_records.size());
    for (size_t i = 0; i < m_records.size(); ++i)
        m_byKey.emplace_back(hashOf(lookUpKey(nameOf(m_records[i]))), static_cast<quint32>(i));
    std::sort(m_byKey.begin(), m_byKey.end());
}

QByteArray XlsxPackage::nameOf(const Record& record) const {
    const char* name = cached(record.directoryAt + directoryRecordSize, record.nameLength);
    return name ? QByteArray(name, record.nameLength) : QByteArray();
}

const XlsxPackage::Record* XlsxPackage::find(const QString& partName) const {
    const QByteArray key = lookUpKey(partName.toUtf8());
    const quint64 hash = hashOf(key);
    for (auto it = std::lower_bound(m_byKey.begin(), m_byKey.end(), std::pair<quint64, quint32>(hash, 0));
         it != m_byKey.end() && it->first == hash; ++it) {
        const Record& record = m_records[it->second];
        if (lookUpKey(nameOf(record)) == key)
            return &record;
    }
    return nullptr;
}

QList<XlsxPackage::Entry> XlsxPackage::entries() const {
    QList<Entry> list;
    list.reserve(static_cast<qsizetype>(m_records.size()));
    for (size_t i = 0; i < m_records.size(); ++i) {
        const Record& r = m_records[i];
        list.append({nameOf(r), r.method, r.dosDate, r.internalAttributes, r.externalAttributes,
                     static_cast<qsizetype>(i)});
    }
    return list;
}

bool XlsxPackage::contains(const QString& partName) const {
    return find(partName) != nullptr;
}

qint64 XlsxPackage::packedSize(const QString& partName) const {
    const Record* record = find(partName);
    return record ? record->packedSize : 0;
}

std::unique_ptr<XlsxPartStream> XlsxPackage::open(const QString& partName) const {
    const Record* record = find(partName);
    if (!record)
        throw WorkbookError(
            QStringLiteral("Файл «%1» повреждён: в нём нет части «%2».").arg(m_fileName, partName));
    return open(*record, partName);
}

std::unique_ptr<XlsxPartStream> XlsxPackage::open(const Record& record, const QString& partName) const {
    constexpr quint16 encrypted = 1;
    if (record.flags & encrypted)
        fail(passwordProtected(), m_fileName);
    // Excel writes parts stored or deflated; another method (LZMA, say) is no damage of the file.
    if (record.method != 0 && record.method != Z_DEFLATED)
        throw WorkbookError(
            QStringLiteral("Файл «%1» не читается: часть «%2» сжата неподдерживаемым способом. "
                           "Откройте книгу в Excel или LibreOffice и сохраните её заново.")
                .arg(m_fileName, partName));
    // The declared size is checked first and the unpacked bytes again: the record may lie.
    if (record.size > partSizeCap)
        throw WorkbookError(XlsxPartStream::partTooLarge(m_fileName, partName));
    const qint64 headerAt = record.localHeaderAt + m_shift;
    const char* header = cached(headerAt, localHeaderSize);
    if (!header || u32(header) != localHeaderSignature)
        throw WorkbookError(XlsxPartStream::damagedPart(m_fileName, partName));
    XlsxPartStream::Packed packed;
    packed.at = headerAt + localHeaderSize + u16(header + 26) + u16(header + 28);
    if (packed.at > m_size)
        throw WorkbookError(XlsxPartStream::damagedPart(m_fileName, partName));
    packed.size = std::min(record.packedSize, m_size - packed.at);
    packed.method = record.method;
    packed.crc = record.crc;
    return std::make_unique<XlsxPartStream>(*this, packed, partName, m_monitor);
}

QByteArray XlsxPackage::readWhole(const Record& record, const QString& partName) const {
    const std::unique_ptr<XlsxPartStream> stream = open(record, partName);
    QByteArray data;
    for (;;) {
        // Room for a quarter of a megabyte more, doubling as the data comes.
        const qsizetype used = data.size();
        const qsizetype room = std::max<qsizetype>(256 * 1024, used);
        data.resize(used + room);
        const qint64 read = stream->read(data.data() + used, room);
        data.resize(used + std::max<qint64>(read, 0));
        if (read <= 0)
            break;
    }
    stream->finish();
    return data;
}

QByteArray XlsxPackage::part(const QString& partName) const {
    const Record* record = find(partName);
    if (!record)
        throw WorkbookError(
            QStringLiteral("Файл «%1» повреждён: в нём нет части «%2».").arg(m_fileName, partName));
    return readWhole(*record, partName);
}

QByteArray XlsxPackage::part(const Entry& entry) const {
    return readWhole(m_records.at(static_cast<size_t>(entry.index)), QString::fromUtf8(entry.name));
}

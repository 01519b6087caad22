/*
 * Unpacks one part of the zip as a sequential read: packed bytes come from the package in chunks,
 * go through zlib or are copied as they are, and are counted and checksummed on the way out. A
 * read that goes wrong only returns -1 and keeps the reason in m_fault. finish() reads what is
 * left and turns that reason into an exception, so a caller calls it after its last read to learn
 * whether the part was sound.
 */
#include "XlsxPartStream.h"

#include "ReadCancelled.h"
#include "ReadMonitor.h"
#include "WorkbookError.h"
#include "XlsxPackage.h"

#include <algorithm>
#include <cstring>

namespace {

// Packed bytes taken at a time: a few hundred reads for the largest part.
constexpr qint64 packedChunk = 256 * 1024;

} // namespace

XlsxPartStream::XlsxPartStream(const XlsxPackage& package, const Packed& packed, const QString& partName,
                               Workbook::ReadMonitor* monitor)
    : m_package(package), m_packed(packed), m_partName(partName), m_monitor(monitor),
      m_crc(crc32(0, nullptr, 0)) {
    if (m_packed.method != 0) {
        // Negative window bits mean raw deflate: a zip part has no zlib header or trailer, which
        // is why the checksum is kept here. m_inflating tells the destructor whether there is an
        // inflater state to release.
        m_inflating = inflateInit2(&m_inflater, -MAX_WBITS) == Z_OK;
        if (!m_inflating)
            m_fault = Fault::Damaged;
    }
    // Unbuffered, so QIODevice keeps no read-ahead of its own and m_unpacked stays in step with
    // what the caller took.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

XlsxPartStream::~XlsxPartStream() {
    if (m_inflating)
        inflateEnd(&m_inflater);
}

QString XlsxPartStream::damagedPart(const QString& fileName, const QString& partName) {
    return QStringLiteral("Файл «%1» повреждён: не удалось распаковать «%2».").arg(fileName, partName);
}

QString XlsxPartStream::partTooLarge(const QString& fileName, const QString& partName) {
    return QStringLiteral("Файл «%1» слишком велик: часть «%2» занимает в распакованном виде больше %3 МБ.")
        .arg(fileName, partName)
        .arg(XlsxPackage::partSizeCap / (1024 * 1024));
}

qint64 XlsxPartStream::fail(Fault fault) {
    m_fault = fault;
    return -1;
}

// The part's bytes are unpacked up to the end of their own stream, whatever size the directory
// declares, and then held to its checksum.
qint64 XlsxPartStream::readData(char* data, qint64 maxSize) {
    // Tested before m_ended: a part that reached its end with a wrong checksum must go on
    // returning -1, not the 0 of a normal end.
    if (m_fault != Fault::None)
        return -1;
    if (m_ended || maxSize <= 0)
        return 0;
    if (m_monitor && m_monitor->stopRequested())
        return fail(Fault::Cancelled);
    const qint64 consumedBefore = m_consumed;
    qint64 produced = 0;
    while (produced < maxSize && !m_ended) {
        if (m_packed.method == 0) {
            // A stored part ends where its packed size says.
            const qint64 count = std::min(maxSize - produced, m_packed.size - m_packedRead);
            if (count == 0) {
                m_ended = true;
                break;
            }
            const char* bytes = m_package.bytesAt(m_packed.at + m_packedRead, count, m_scratch);
            if (!bytes)
                return fail(Fault::Damaged);
            std::memcpy(data + produced, bytes, static_cast<size_t>(count));
            m_packedRead += count;
            produced += count;
            continue;
        }
        // Refilled only once the inflater has used up its input, because next_in may point into
        // m_scratch, which the next bytesAt() overwrites. A part of 600 KB packed is taken as 256,
        // 256 and 88 KB.
        if (m_inflater.avail_in == 0 && m_packedRead < m_packed.size) {
            const qint64 count = std::min(packedChunk, m_packed.size - m_packedRead);
            const char* bytes = m_package.bytesAt(m_packed.at + m_packedRead, count, m_scratch);
            if (!bytes)
                return fail(Fault::Damaged);
            m_inflater.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
            m_inflater.avail_in = static_cast<uInt>(count);
            m_packedRead += count;
        }
        // zlib counts output in 32 bits, so a larger request is filled in several rounds of the
        // loop.
        const auto room = static_cast<uInt>(std::min<qint64>(maxSize - produced, 1 << 30));
        m_inflater.next_out = reinterpret_cast<Bytef*>(data + produced);
        m_inflater.avail_out = room;
        const int status = inflate(&m_inflater, Z_NO_FLUSH);
        produced += room - m_inflater.avail_out;
        if (status == Z_STREAM_END) {
            m_ended = true;
        } else if (status == Z_BUF_ERROR) {
            // No progress: a stream that stops short of its end is as damaged as one that does
            // not inflate.
            if (m_inflater.avail_in == 0 && m_packedRead >= m_packed.size)
                return fail(Fault::Damaged);
        } else if (status != Z_OK) {
            return fail(Fault::Damaged);
        }
    }
    m_crc = crc32(m_crc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(produced));
    m_unpacked += produced;
    // Progress is told by the packed bytes unpacked, not by those read ahead.
    m_consumed = m_packedRead - (m_packed.method == 0 ? 0 : static_cast<qint64>(m_inflater.avail_in));
    // With 256 KB taken in and 100 KB of it still waiting in avail_in, m_consumed is 156 KB; only
    // the growth since the call began is reported, so no byte is told twice.
    if (m_monitor)
        m_monitor->unpacked(m_consumed - consumedBefore);
    // Checked after unpacking, so the cap can be overrun by at most one call's maxSize.
    if (m_unpacked > XlsxPackage::partSizeCap)
        return fail(Fault::TooLarge);
    // The checksum covers the whole part, so it can be judged only in the call that reaches the
    // end; earlier calls have already handed out their bytes unchecked.
    if (m_ended && static_cast<quint32>(m_crc) != m_packed.crc)
        return fail(Fault::Damaged);
    return produced;
}

// Reads on to the end even when the caller needed only the beginning, since damage further on and
// a wrong checksum show only there.
void XlsxPartStream::finish() {
    char rest[16 * 1024];
    while (!atEnd()) {
        if (readData(rest, sizeof rest) < 0)
            break;
    }
    switch (m_fault) {
    case Fault::Damaged:
        throw WorkbookError(damagedPart(m_package.fileName(), m_partName));
    case Fault::TooLarge:
        throw WorkbookError(partTooLarge(m_package.fileName(), m_partName));
    // A stop asked for by the monitor gets its own exception type, so callers can tell it from a
    // bad file.
    case Fault::Cancelled:
        throw Workbook::ReadCancelled();
    case Fault::None:
        break;
    }
}

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QIODevice;
class XlsxPartStream;
namespace Workbook {
class ReadMonitor;
}

// The zip container of an .xlsx file: the one way this program reads a zip, for the workbooks it
// reads and for the ones it writes and mends. The directory is read when the package is opened
// (Zip64 records and fields too); parts are unpacked one at a time, as a stream, with a size cap,
// so a small file cannot make the reader unpack gigabytes (a zip bomb). A package opened on a
// device reads from it what it needs when it needs it: the file is never held whole.
// Every failure throws WorkbookError with a message that names the file.
class XlsxPackage {
public:
    // The largest part (sheet, shared strings, ...) that is unpacked.
    static constexpr qint64 partSizeCap = 100LL * 1024 * 1024;
    // Far more parts than any workbook has (a few dozen); bounds the memory of a forged directory.
    static constexpr qsizetype entryCap = 100000;

    // An entry of the zip's directory, as listed there.
    struct Entry {
        QByteArray name; // as stored
        int method = 0;  // 0 stored, 8 deflated
        quint32 dosDate = 0;
        quint32 internalAttributes = 0;
        quint32 externalAttributes = 0;
        qsizetype index = 0; // in directory order
    };

    // Refuses what is not a zip, telling apart the old .xls format and password-protected
    // workbooks (both are OLE compound files). `monitor`, when given, is told of the bytes read
    // and asked whether to go on.
    XlsxPackage(const QByteArray& bytes, const QString& fileName, Workbook::ReadMonitor* monitor = nullptr);
    // `device` is open for reading, random access, and outlives the package and its streams.
    XlsxPackage(QIODevice& device, const QString& fileName, Workbook::ReadMonitor* monitor = nullptr);
    ~XlsxPackage();
    XlsxPackage(const XlsxPackage&) = delete;
    XlsxPackage& operator=(const XlsxPackage&) = delete;

    const QString& fileName() const { return m_fileName; }
    // Every entry in directory order.
    QList<Entry> entries() const;
    // Part names are compared without regard to the case of ASCII letters, as the package format
    // requires, and with "\" in a name taken for "/"; the first entry of a name is the part. A
    // look-up only: nothing a read depends on changes.
    bool contains(const QString& partName) const;
    // The unpacked part, whole; throws when it is missing, damaged or larger than the cap.
    QByteArray part(const QString& partName) const;
    QByteArray part(const Entry& entry) const;
    // The part as a stream that unpacks as it is read (see XlsxPartStream); throws at once when it
    // is missing, or stored in a way this reader does not unpack.
    std::unique_ptr<XlsxPartStream> open(const QString& partName) const;
    // The part's size in the file, 0 when it is missing.
    qint64 packedSize(const QString& partName) const;

    // For the part streams: `length` bytes of the file from `at`, read into `scratch` unless the
    // package holds them in memory; null when they are not all in the file.
    const char* bytesAt(qint64 at, qint64 length, QByteArray& scratch) const;

private:
    // A directory record, without its name (read again from the file when needed).
    struct Record {
        qint64 directoryAt = 0; // where the record is, its name at directoryAt + 46
        qint64 localHeaderAt = 0;
        qint64 packedSize = 0;
        qint64 size = 0;
        quint32 crc = 0;
        quint32 dosDate = 0;
        quint32 internalAttributes = 0;
        quint32 externalAttributes = 0;
        quint16 method = 0;
        quint16 flags = 0;
        quint16 nameLength = 0;
    };

    bool readInto(qint64 at, qint64 length, QByteArray& buffer) const;
    const char* cached(qint64 at, qint64 length) const;
    bool fileContains(const QByteArray& needle) const;
    void readDirectory();
    QByteArray nameOf(const Record& record) const;
    const Record* find(const QString& partName) const;
    std::unique_ptr<XlsxPartStream> open(const Record& record, const QString& partName) const;
    QByteArray readWhole(const Record& record, const QString& partName) const;
    [[noreturn]] void damaged() const;

    QByteArray m_bytes;            // the file, when it is read from memory
    QIODevice* m_device = nullptr; // or else read from here
    mutable QByteArray m_cache;    // a window of the device's bytes, for the directory
    mutable qint64 m_cacheAt = -1;
    qint64 m_size = 0;
    qint64 m_shift = 0; // bytes before the zip (a self-extractor's), which its offsets leave out
    QString m_fileName;
    Workbook::ReadMonitor* m_monitor = nullptr;
    std::vector<Record> m_records;
    // The hash of each record's look-up key with its index, sorted: the first of equal keys wins.
    std::vector<std::pair<quint64, quint32>> m_byKey;
};

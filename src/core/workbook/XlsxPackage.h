#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

// The zip container of an .xlsx file, opened from its bytes: the one way this program reads a zip,
// for the workbooks it reads and for the ones it writes and mends. Parts are unpacked one at a time
// with a size cap, so a small file cannot make the reader unpack gigabytes (a zip bomb).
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
        // Where minizip finds the entry again.
        quint64 directoryOffset = 0;
        quint64 number = 0;
    };

    // Refuses what is not a zip, telling apart the old .xls format and password-protected
    // workbooks (both are OLE compound files).
    XlsxPackage(const QByteArray& bytes, const QString& fileName);
    ~XlsxPackage();
    XlsxPackage(const XlsxPackage&) = delete;
    XlsxPackage& operator=(const XlsxPackage&) = delete;

    const QString& fileName() const { return m_fileName; }
    // Every entry in directory order, read once when the package is opened.
    const QList<Entry>& entries() const { return m_entries; }
    // Part names are compared without regard to the case of ASCII letters, as the package format
    // requires, and with "\" in a name taken for "/"; the first entry of a name is the part. A
    // look-up only: nothing a read depends on changes.
    bool contains(const QString& partName) const;
    // The unpacked part; throws when it is missing, damaged or larger than the cap.
    QByteArray part(const QString& partName) const;
    QByteArray part(const Entry& entry) const;

private:
    struct Stream;
    struct CloseZip {
        void operator()(void* zip) const;
    };
    void readDirectory();
    QByteArray unpack(const Entry& entry, const QString& partName) const;
    QByteArray unpackCurrent(const QString& partName, int method, quint32 crc, qint64 packedSize) const;

    QByteArray m_bytes; // the zip reads from this buffer
    QString m_fileName;
    std::unique_ptr<Stream> m_stream;
    std::unique_ptr<void, CloseZip> m_zip; // minizip's unzFile, also closed when opening throws
    QList<Entry> m_entries;
    QHash<QByteArray, qsizetype> m_byName; // ASCII lower-case name → first entry of that name
};

#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// The zip container of an .xlsx file, opened from its bytes. Parts are unpacked one at a time with
// a size cap, so a small file cannot make the reader unpack gigabytes (a zip bomb).
// Every failure throws WorkbookError with a message that names the file.
class XlsxPackage {
public:
    // The largest part (sheet, shared strings, ...) that is unpacked.
    static constexpr qint64 partSizeCap = 100LL * 1024 * 1024;

    // Refuses what is not a zip, telling apart the old .xls format and password-protected
    // workbooks (both are OLE compound files).
    XlsxPackage(const QByteArray& bytes, const QString& fileName);
    ~XlsxPackage();
    XlsxPackage(const XlsxPackage&) = delete;
    XlsxPackage& operator=(const XlsxPackage&) = delete;

    const QString& fileName() const { return m_fileName; }
    // Part names are compared without regard to letter case, as the package format requires.
    bool contains(const QString& partName) const;
    // The unpacked part; throws when it is missing, damaged or larger than the cap.
    QByteArray part(const QString& partName) const;

private:
    struct Stream;
    QByteArray unpackCurrent(const QString& partName, int method, quint32 crc, qint64 packedSize) const;

    QByteArray m_bytes; // the zip reads from this buffer
    QString m_fileName;
    std::unique_ptr<Stream> m_stream;
    void* m_zip = nullptr; // minizip's unzFile
};

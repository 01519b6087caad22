#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <zlib.h>

class XlsxPackage;
namespace Workbook {
class ReadMonitor;
}

// One part of a package as a sequential device that unpacks as it is read: stored or deflated,
// held to the part size cap and, at its end, to the checksum its directory record gives. A fault
// (damage, the cap, a stop asked for) ends the stream: every read gives -1 from then on, and
// finish() throws what it was. The parsers read it as any device and leave the faults to finish(),
// so that a fault of the zip is told as such, not as the XML error it caused.
class XlsxPartStream final : public QIODevice {
public:
    // Where the part's bytes are and how they are packed (0 stored, 8 deflated).
    struct Packed {
        qint64 at = 0;
        qint64 size = 0;
        int method = 0;
        quint32 crc = 0;
    };

    XlsxPartStream(const XlsxPackage& package, const Packed& packed, const QString& partName,
                   Workbook::ReadMonitor* monitor);
    ~XlsxPartStream() override;

    bool isSequential() const override { return true; }
    bool atEnd() const override { return m_fault != Fault::None || m_ended; }
    bool failed() const { return m_fault != Fault::None; }
    // Reads the rest, and throws the fault that ended the stream, if any: WorkbookError for the
    // file, Workbook::ReadCancelled for a stop.
    void finish();

    static QString damagedPart(const QString& fileName, const QString& partName);
    static QString partTooLarge(const QString& fileName, const QString& partName);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    enum class Fault { None, Damaged, TooLarge, Cancelled };
    qint64 fail(Fault fault);

    const XlsxPackage& m_package;
    Packed m_packed;
    QString m_partName;
    Workbook::ReadMonitor* m_monitor;
    QByteArray m_scratch; // packed bytes read from a device
    z_stream m_inflater{};
    bool m_inflating = false;
    qint64 m_packedRead = 0;
    qint64 m_consumed = 0; // of the packed bytes read, those unpacked
    qint64 m_unpacked = 0;
    uLong m_crc = 0;
    bool m_ended = false;
    Fault m_fault = Fault::None;
};

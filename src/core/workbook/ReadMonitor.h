#pragma once

#include "ReadControl.h"

#include <QtGlobal>

namespace Workbook {

// One read's progress and stop, after its ReadControl: the parts' readers tell it the packed bytes
// they have unpacked and the rows read, and ask it whether to go on. One a read, on its thread.
class ReadMonitor {
public:
    explicit ReadMonitor(const ReadControl& control) : m_control(control) {}
    ReadMonitor(const ReadMonitor&) = delete;
    ReadMonitor& operator=(const ReadMonitor&) = delete;

    bool stopRequested() const { return m_control.stop.stop_requested(); }
    // Throws ReadCancelled when a stop was asked for.
    void checkStop() const;

    // The packed bytes of the large parts the read unpacks from now on; what was unpacked before
    // (the small parts that lead to them) is not counted.
    void begin(qint64 packedBytes) {
        m_expected = packedBytes;
        m_unpacked = 0;
    }
    // Packed bytes unpacked; a part read twice (by the second XML parser) counts twice, and the
    // fraction waits below 1 until the end.
    void unpacked(qint64 packedBytes);
    void setRowsRead(int rows) { m_rows = rows; }
    // The read is complete: the fraction is 1.
    void finish();

private:
    void report(double fraction);

    const ReadControl& m_control;
    qint64 m_expected = 0;
    qint64 m_unpacked = 0;
    int m_rows = 0;
    int m_reportedThousandths = -1;
};

} // namespace Workbook

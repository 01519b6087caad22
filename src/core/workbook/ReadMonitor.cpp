/*
 * Turns counts of unpacked bytes into spaced-out progress calls, and a requested stop into an
 * exception that unwinds the read.
 */
#include "ReadMonitor.h"

#include "ReadCancelled.h"

#include <algorithm>

namespace Workbook {

void ReadMonitor::checkStop() const {
    if (stopRequested())
        throw ReadCancelled();
}

void ReadMonitor::unpacked(qint64 packedBytes) {
    m_unpacked += packedBytes;
    if (m_control.progress && m_expected > 0)
        report(std::min(0.999, static_cast<double>(m_unpacked) / static_cast<double>(m_expected)));
}

void ReadMonitor::finish() {
    if (m_control.progress)
        report(1);
}

void ReadMonitor::report(double fraction) {
    // Truncated to whole steps: 0.0129 gives 12 and is dropped if 12 was already reported; the
    // starting -1 lets even 0 through.
    const int thousandths = static_cast<int>(fraction * 1000);
    if (thousandths <= m_reportedThousandths)
        return;
    m_reportedThousandths = thousandths;
    m_control.progress({fraction, m_rows});
}

} // namespace Workbook

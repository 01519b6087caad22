#include "PageBreaks.h"

namespace PageBreaks {

QList<qsizetype> sheetStarts(const QList<double>& heights, const QList<PrintedPage::Kind>& kinds,
                             double first, double later) {
    using Kind = PrintedPage::Kind;
    QList<qsizetype> starts;
    const qsizetype count = heights.size();
    double room = first;
    for (qsizetype next = 0; next < count;) {
        const qsizetype start = next;
        starts.append(start);
        double used = 0;
        while (next < count && used + heights[next] <= room) {
            used += heights[next];
            ++next;
        }
        if (next == start) {
            ++next; // taller than the sheet: alone on it
        } else if (next < count) {
            // Move back over the break until neither rule is broken, keeping a row on the sheet.
            while (next - start > 1 && (kinds[next] == Kind::Total || kinds[next - 1] == Kind::Heading))
                --next;
        }
        room = later;
    }
    return starts;
}

} // namespace PageBreaks

/*
 * Prints a table page on a paged device, or as a PDF built in memory and then stored whole. One
 * object per print job measures every text against the target device first, which fixes the height
 * of each row. Those heights then decide where the sheets begin, and only after that is anything
 * painted. Measuring and painting share one usable area and one set of gaps, so a distance changed
 * on one side must change on the other too. Failure travels up as false from the painting and
 * becomes a message in the PDF path.
 */
#include "PrintDocument.h"

#include "PageBreaks.h"
#include "core/files/WholeFileWrite.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace PrintDocument {

namespace {

constexpr double marginCm = 2;

// Sizes in points, turned into the device's pixels.
class Scale {
public:
    // All lengths follow the device's vertical resolution, so it must be set before a Scale is
    // made. At 300 dpi, 3 points become 3 * 300 / 72 = 12.5 pixels and 2 cm become about 236.
    explicit Scale(const QPaintDevice& device) : m_dpi(device.logicalDpiY()) {}
    double points(double pt) const { return pt * m_dpi / 72; }
    double cm(double value) const { return value / 2.54 * m_dpi; }

private:
    double m_dpi;
};

QFont printFont(double pointSize, bool bold = false) {
    // DejaVu has the tick boxes and Cyrillic; any sans serif stands in for it.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// A text laid out in a width, wrapped between words (or inside a word longer than the width).
class Paragraph {
public:
    // The device goes to the layout so that line breaks and heights come out in its own pixels,
    // the same ones draw() uses later.
    Paragraph(const QString& text, const QFont& font, QPaintDevice& device, double width, bool right)
        : m_layout(text, font, &device) {
        QTextOption option(right ? Qt::AlignRight : Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout.setTextOption(option);
        m_layout.beginLayout();
        for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
            // The width must be set before the height and ascent are read, since it decides how
            // much text the line takes.
            line.setLineWidth(width);
            line.setPosition(QPointF(0, m_height));
            // The initial -1 marks that no line has been seen yet, so only the first line sets the
            // ascent; the clamp after the loop turns an untouched -1 into 0.
            if (m_ascent < 0)
                m_ascent = line.ascent();
            m_height += line.height();
        }
        m_layout.endLayout();
        m_ascent = std::max(0.0, m_ascent);
    }
    double height() const { return m_height; }
    // From the top to the first line's baseline.
    double ascent() const { return m_ascent; }
    void draw(QPainter& painter, QPointF at) const { m_layout.draw(&painter, at); }

private:
    QTextLayout m_layout;
    double m_height = 0;
    double m_ascent = -1;
};

// One row of the table laid out: its cells' texts at their places, their first lines on one
// baseline (the larger boxes beside the names).
struct LaidRow {
    PrintedPage::Kind kind = PrintedPage::Kind::Entry;
    double height = 0;
    double baseline = 0;                                              // below the row's top
    // Held by pointer because a QTextLayout can be neither copied nor moved, while rows must move
    // into the vector.
    std::vector<std::pair<double, std::unique_ptr<Paragraph>>> cells; // left edge, text
};

// Keeps references to the page and the device, so both must outlive it.
class Sheets {
public:
    // The order matters: the columns need m_area, and every layRow call needs the columns. The
    // initialisers also rely on the order of the fields, as m_padding is worked out with m_scale.
    Sheets(const PrintedPage& page, QPagedPaintDevice& device)
        : m_page(page), m_device(device), m_scale(device), m_body(printFont(11)), m_bold(printFont(11, true)),
          m_boxes(printFont(14)), m_padding(m_scale.points(3)) {
        const double margin = m_scale.cm(marginCm);
        m_area = QRectF(margin, margin, device.width() - 2 * margin, device.height() - 2 * margin);
        layColumns();
        m_title = std::make_unique<Paragraph>(page.title, printFont(16, true), device, m_area.width(), false);
        m_runningTitle = std::make_unique<Paragraph>(page.title, printFont(9), device, m_area.width(), false);
        if (!page.subtitle.isEmpty())
            m_subtitle = std::make_unique<Paragraph>(page.subtitle, m_body, device, m_area.width(), false);
        if (page.rows.isEmpty())
            m_empty = std::make_unique<Paragraph>(page.emptyText, m_body, device, m_area.width(), false);
        if (!page.columns.isEmpty()) {
            QStringList heads;
            for (const PrintedPage::Column& column : page.columns)
                heads << column.head;
            // Laid as a Total only to get the bold font. It stays out of m_rows, so the page-break
            // rules for totals never see it.
            m_head = layRow({PrintedPage::Kind::Total, heads});
        }
        for (const PrintedPage::Row& row : page.rows)
            m_rows.push_back(layRow(row));
    }

    bool print() {
        QList<double> heights;
        QList<PrintedPage::Kind> kinds;
        for (const LaidRow& row : m_rows) {
            heights.append(row.height);
            kinds.append(row.kind);
        }
        const double headHeight = m_head.height;
        // The head is repeated, so its height comes off every sheet. With an area 3000 high, a
        // title block of 200, a running title block of 80 and a head of 60, the first sheet has
        // 2740 for rows and later ones 2860.
        const double first = m_area.height() - firstTop() - headHeight;
        const double later = m_area.height() - laterTop() - headHeight;
        QList<qsizetype> starts = PageBreaks::sheetStarts(heights, kinds, first, later);
        // Without rows there are no starts, yet one sheet is still needed for the title and the
        // empty text.
        if (starts.isEmpty())
            starts.append(0);

        const QPageRanges ranges = m_device.pageRanges();
        QPainter painter;
        bool begun = false;
        for (qsizetype sheet = 0; sheet < starts.size(); ++sheet) {
            const int number = static_cast<int>(sheet + 1);
            // Skipped sheets still count: with the range 2-3, the sheets printed carry the numbers
            // 2 and 3.
            if (!ranges.isEmpty() && !ranges.contains(number))
                continue;
            // Painting begins at the first sheet that is really wanted, and begin() already
            // provides its page; newPage() is only for those after it. If the ranges select
            // nothing, the device is never painted on and the result is true.
            if (!begun) {
                if (!painter.begin(&m_device))
                    return false;
                begun = true;
            } else if (!m_device.newPage()) {
                return false;
            }
            const qsizetype end =
                sheet + 1 < starts.size() ? starts[sheet + 1] : static_cast<qsizetype>(m_rows.size());
            drawSheet(painter, sheet, starts[sheet], end);
        }
        return !begun || painter.end();
    }

private:
    // A positive share is a fraction of the area's width; columns without one split what remains
    // equally. In a width of 1000, shares of 0.2, 0 and 0 give 200, 400 and 400. If the shares use
    // up everything, the remaining columns get 0.
    void layColumns() {
        double fixed = 0;
        int rest = 0;
        for (const PrintedPage::Column& column : m_page.columns) {
            fixed += column.share * m_area.width();
            rest += column.share > 0 ? 0 : 1;
        }
        const double restWidth = rest > 0 ? std::max(0.0, m_area.width() - fixed) / rest : 0;
        double left = m_area.left();
        for (const PrintedPage::Column& column : m_page.columns) {
            const double width = column.share > 0 ? column.share * m_area.width() : restWidth;
            m_columns.append({left, width});
            left += width;
        }
    }

    // Finds the deepest first-line ascent, puts the common baseline there, then takes the lowest
    // cell bottom as the row's height. With padding 12, a two-line name (ascent 40, height 110)
    // and a box (ascent 50, height 65), the baseline is 62, the bottoms are 132 and 77, and the
    // row is 144 high.
    LaidRow layRow(const PrintedPage::Row& row) {
        LaidRow laid;
        laid.kind = row.kind;
        double top = m_padding;
        if (row.kind == PrintedPage::Kind::Heading) {
            top += m_scale.points(7); // a slot's name stands clear of the rows above
            laid.cells.emplace_back(m_area.left() + m_padding,
                                    std::make_unique<Paragraph>(row.cells.value(0), m_bold, m_device,
                                                                m_area.width() - 2 * m_padding, false));
        } else {
            // Cells are matched to columns by index; a row with fewer cells than columns gets
            // empty texts for the rest.
            for (qsizetype i = 0; i < m_columns.size(); ++i) {
                const PrintedPage::Column& column = m_page.columns[i];
                // The boxes font wins over bold, so a boxes column keeps it in totals and in the
                // head as well.
                const QFont& font = column.boxes                           ? m_boxes
                                    : row.kind == PrintedPage::Kind::Total ? m_bold
                                                                           : m_body;
                laid.cells.emplace_back(
                    m_columns[i].first + m_padding,
                    std::make_unique<Paragraph>(row.cells.value(i), font, m_device,
                                                std::max(1.0, m_columns[i].second - 2 * m_padding),
                                                column.right));
            }
        }
        double ascent = 0;
        for (const auto& cell : laid.cells)
            ascent = std::max(ascent, cell.second->ascent());
        laid.baseline = top + ascent;
        double bottom = 0;
        for (const auto& cell : laid.cells)
            bottom = std::max(bottom, laid.baseline - cell.second->ascent() + cell.second->height());
        laid.height = bottom + m_padding;
        return laid;
    }

    // Must add up to the same distance drawSheet moves down on the first sheet, as laterTop() must
    // for the others; otherwise the rows chosen for a sheet would not match the space they are
    // drawn in.
    double titleBlock() const {
        double height = m_title->height() + m_scale.points(4);
        if (m_subtitle)
            height += m_subtitle->height();
        return height + m_scale.points(10);
    }
    double firstTop() const { return titleBlock(); }
    double laterTop() const { return m_runningTitle->height() + m_scale.points(8); }

    // Texts take the painter's current pen, so the caller sets their colour first. A valid rule
    // colour leaves the pen changed afterwards; an invalid one means no line.
    void drawRow(QPainter& painter, const LaidRow& row, double top, const QColor& rule) const {
        for (const auto& [left, text] : row.cells)
            text->draw(painter, QPointF(left, top + row.baseline - text->ascent()));
        if (rule.isValid()) {
            painter.setPen(QPen(rule, m_scale.points(0.6)));
            painter.drawLine(QPointF(m_area.left(), top + row.height),
                             QPointF(m_area.right(), top + row.height));
        }
    }

    // Draws the rows from `first` up to but not including `end`. When the page has no rows, the
    // empty text replaces both the head and the table.
    void drawSheet(QPainter& painter, qsizetype sheet, qsizetype first, qsizetype end) const {
        painter.setPen(Qt::black);
        double top = m_area.top();
        if (sheet == 0) {
            m_title->draw(painter, QPointF(m_area.left(), top));
            top += m_title->height() + m_scale.points(4);
            if (m_subtitle) {
                painter.setPen(QColor(0x55, 0x55, 0x55));
                m_subtitle->draw(painter, QPointF(m_area.left(), top));
                top += m_subtitle->height();
            }
            top += m_scale.points(10);
        } else {
            painter.setPen(QColor(0x55, 0x55, 0x55));
            m_runningTitle->draw(painter, QPointF(m_area.left(), top));
            top += m_runningTitle->height() + m_scale.points(8);
        }
        painter.setPen(Qt::black);
        if (m_empty) {
            m_empty->draw(painter, QPointF(m_area.left(), top));
        } else {
            drawRow(painter, m_head, top, QColor(0x88, 0x88, 0x88));
            top += m_head.height;
            for (qsizetype i = first; i < end; ++i) {
                const LaidRow& row = m_rows[static_cast<size_t>(i)];
                // Set again for each row because the rule under the previous one left the pen
                // grey.
                painter.setPen(Qt::black);
                drawRow(painter, row, top,
                        row.kind == PrintedPage::Kind::Entry ? QColor(0xdd, 0xdd, 0xdd) : QColor());
                top += row.height;
            }
        }
        // The sheet's number at the foot, to the right, as printed documents have it.
        painter.setPen(Qt::black);
        // Paragraphs carry their own fonts, but drawText uses the painter's.
        painter.setFont(m_body);
        // Lies in the bottom margin, below the area counted for rows: it ends 22 points under that
        // area, and the 2 cm margin is about 57 points.
        const QRectF foot(m_area.left(), m_area.bottom() + m_scale.points(6), m_area.width(),
                          m_scale.points(16));
        painter.drawText(foot, Qt::AlignRight | Qt::AlignTop, QString::number(sheet + 1));
    }

    const PrintedPage& m_page;
    QPagedPaintDevice& m_device;
    Scale m_scale;
    QFont m_body;
    QFont m_bold;
    QFont m_boxes;
    double m_padding;
    QRectF m_area;
    QList<std::pair<double, double>> m_columns; // left edge and width
    std::unique_ptr<Paragraph> m_title;
    std::unique_ptr<Paragraph> m_runningTitle;
    std::unique_ptr<Paragraph> m_subtitle;
    std::unique_ptr<Paragraph> m_empty;
    LaidRow m_head;
    std::vector<LaidRow> m_rows;
};

} // namespace

bool print(const PrintedPage& page, QPagedPaintDevice& device) {
    return Sheets(page, device).print();
}

QString writePdf(const PrintedPage& page, const QString& path) {
    QByteArray bytes;
    bool printed = false;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(page.title);
        writer.setCreator(QStringLiteral("Pelmora"));
        writer.setResolution(300);
        // The page margins are zero because Sheets takes its own 2 cm from the device's width and
        // height; margins here would be added to those. Resolution and layout must both be set
        // before print() measures anything.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        printed = print(page, writer);
    }
    // The target path is not touched until the whole PDF is in memory, so a failed painting leaves
    // an existing file as it was.
    if (!printed || bytes.isEmpty())
        return QStringLiteral("PDF не записан");
    return writeWholeFile(path, bytes);
}

} // namespace PrintDocument

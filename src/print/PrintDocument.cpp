#include "PrintDocument.h"

#include "core/files/WholeFileWrite.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace PrintDocument {

std::unique_ptr<QTextDocument> make(const QString& html) {
    auto document = std::make_unique<QTextDocument>();
    // DejaVu has the tick boxes and Cyrillic; any sans serif stands in for it.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(11);
    document->setDefaultFont(font);
    document->setHtml(html);
    return document;
}

void print(QTextDocument& document, QPagedPaintDevice& device) {
    // A document without a page size is paginated by print() itself, which also numbers the pages
    // at their foot.
    document.setPageSize(QSizeF());
    document.print(&device);
}

QString writePdf(const QString& html, const QString& title, const QString& path) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Pelmora"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        const std::unique_ptr<QTextDocument> document = make(html);
        print(*document, writer);
    }
    if (bytes.isEmpty())
        return QStringLiteral("PDF не записан");
    return writeWholeFile(path, bytes);
}

} // namespace PrintDocument

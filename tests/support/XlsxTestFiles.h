#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// Small .xlsx packages made in a test, for files other programs write and damaged ones.
namespace XlsxTestFiles {

using Part = std::pair<QString, QByteArray>;

// A zip holding the parts in this order (deflated).
QByteArray makeZip(const QList<Part>& parts);

// A part stored as given, for damaged files: `packed` is its raw deflate stream, `size` and `crc`
// what its headers declare.
struct PackedPart {
    QString name;
    QByteArray packed;
    quint32 size = 0;
    quint32 crc = 0;
};
// The parts, then `packed` last.
QByteArray makeZip(const QList<Part>& parts, const PackedPart& packed);
// The raw deflate stream of `bytes`; without its final block (a stream that never ends) when
// `finished` is false.
QByteArray deflateRaw(const QByteArray& bytes, bool finished = true);
quint32 crc32Of(const QByteArray& bytes);

// The parts of a minimal workbook: one sheet whose <sheetData> holds `sheetData`, and shared
// strings when `sharedStrings` is not empty (its <si> items). Tests change or drop parts to make
// odd files.
QList<Part> workbookParts(const QByteArray& sheetData, const QByteArray& sharedStrings = QByteArray());
QByteArray makeWorkbook(const QByteArray& sheetData, const QByteArray& sharedStrings = QByteArray());

// One unpacked part of a package; throws when it is missing.
QByteArray part(const QByteArray& xlsx, const QString& name);

} // namespace XlsxTestFiles

/*
 * Builds .xlsx packages for tests as bytes, by way of a zip in a temporary folder. Both makeZip
 * forms end in zipOf, which lets minizip compress the ordinary parts and can add one part whose
 * compressed bytes, size and checksum the caller dictates. deflateRaw and crc32Of produce true
 * values for such a part, so a test can keep some and falsify others. workbookParts gives the list
 * of parts that makeWorkbook zips unchanged, or that a test alters before calling makeZip itself.
 */
#include "XlsxTestFiles.h"

#include "core/workbook/XlsxPackage.h"

#include <QFile>
#include <QTemporaryDir>

#include <minizip/zip.h>
#include <stdexcept>
#include <zlib.h>

namespace XlsxTestFiles {

namespace {

// Writes the archive to disk because minizip works on a file here, then reads it back; the folder
// goes with the function. `packed` may be null, which leaves the ordinary parts alone in the zip.
QByteArray zipOf(const QList<Part>& parts, const PackedPart* packed) {
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("package.zip")));
    zipFile archive = folder.isValid() ? zipOpen64(path.constData(), APPEND_STATUS_CREATE) : nullptr;
    if (!archive)
        throw std::runtime_error("cannot make a zip");
    for (const Part& p : parts) {
        const zip_fileinfo info{};
        if (zipOpenNewFileInZip64(archive, p.first.toUtf8().constData(), &info, nullptr, 0, nullptr, 0,
                                  nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0) != ZIP_OK ||
            zipWriteInFileInZip(archive, p.second.constData(), static_cast<unsigned>(p.second.size())) !=
                ZIP_OK ||
            zipCloseFileInZip(archive) != ZIP_OK)
            throw std::runtime_error("cannot add " + p.first.toStdString());
    }
    if (packed) {
        const zip_fileinfo info{};
        // In raw mode minizip stores the bytes as they come and neither compresses nor measures
        // them. The Z_DEFLATED method is then just what the header says about them, and
        // zipCloseFileInZipRaw has to supply the unpacked size and the checksum, true or not.
        constexpr int raw = 1;
        if (zipOpenNewFileInZip2(archive, packed->name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0,
                                 nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, raw) != ZIP_OK ||
            zipWriteInFileInZip(archive, packed->packed.constData(),
                                static_cast<unsigned>(packed->packed.size())) != ZIP_OK ||
            zipCloseFileInZipRaw(archive, packed->size, packed->crc) != ZIP_OK)
            throw std::runtime_error("cannot add " + packed->name.toStdString());
    }
    // The central directory is written on closing, so the file is a complete zip only after this
    // and must not be read back earlier.
    if (zipClose(archive, nullptr) != ZIP_OK)
        throw std::runtime_error("cannot close the zip");
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the zip back");
    return file.readAll();
}

} // namespace

QByteArray makeZip(const QList<Part>& parts) {
    return zipOf(parts, nullptr);
}

QByteArray makeZip(const QList<Part>& parts, const PackedPart& packed) {
    return zipOf(parts, &packed);
}

QByteArray deflateRaw(const QByteArray& bytes, bool finished) {
    z_stream z{};
    // Negative window bits make zlib leave out its own header and trailer; a zip entry holds the
    // bare deflate stream.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("no deflate");
    // The whole output must fit in one deflate call. deflateBound covers a finished stream, while
    // a sync flush can go past it, hence the extra 64 bytes.
    QByteArray out(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(bytes.size())) + 64), '\0');
    // zlib's input pointer is not const, though deflate only reads through it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    // A sync flush ends with an empty stored block that is not the last: the stream goes on.
    const int status = deflate(&z, finished ? Z_FINISH : Z_SYNC_FLUSH);
    out.resize(static_cast<qsizetype>(z.total_out));
    // Comes before the status check so that the zlib state is freed on the throwing path too. Its
    // own result is not looked at: it reports an error for a stream dropped before its end, which
    // is the expected case when `finished` is false.
    deflateEnd(&z);
    if (status != (finished ? Z_STREAM_END : Z_OK))
        throw std::runtime_error("deflate failed");
    return out;
}

quint32 crc32Of(const QByteArray& bytes) {
    // The inner call with a null buffer returns the starting value that zlib asks for.
    return static_cast<quint32>(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.constData()),
                                      static_cast<uInt>(bytes.size())));
}

QList<Part> workbookParts(const QByteArray& sheetData, const QByteArray& sharedStrings) {
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QList<Part> parts = {
        {QStringLiteral("[Content_Types].xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {QStringLiteral("_rels/.rels"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
         "Type=\"" +
             rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {QStringLiteral("xl/workbook.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"" +
                                                main + "\" xmlns:r=\"" + rel +
                                                "\"><sheets><sheet name=\"Лист1\" sheetId=\"1\" "
                                                "r:id=\"rId1\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
             rel +
             "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
             "<Relationship Id=\"rId2\" Type=\"" +
             rel +
             "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
             "</Relationships>"},
        {QStringLiteral("xl/worksheets/sheet1.xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"" + main + "\"><sheetData>" +
             sheetData + "</sheetData></worksheet>"},
    };
    // Goes last in the list, so the five parts before it keep their positions whether or not there
    // are strings.
    if (!sharedStrings.isEmpty())
        parts.append({QStringLiteral("xl/sharedStrings.xml"),
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"" + main + "\">" +
                          sharedStrings + "</sst>"});
    return parts;
}

QByteArray makeWorkbook(const QByteArray& sheetData, const QByteArray& sharedStrings) {
    return makeZip(workbookParts(sheetData, sharedStrings));
}

// Reads through the program's own XlsxPackage, so the bytes have to be a package which that reader
// accepts.
QByteArray part(const QByteArray& xlsx, const QString& name) {
    return XlsxPackage(xlsx, QStringLiteral("test.xlsx")).part(name);
}

} // namespace XlsxTestFiles

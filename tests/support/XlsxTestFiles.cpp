#include "XlsxTestFiles.h"

#include "core/workbook/XlsxPackage.h"

#include <stdexcept>
#include <zip.h>

namespace XlsxTestFiles {

QByteArray makeZip(const QList<Part>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    if (!archive)
        throw std::runtime_error("cannot make a zip in memory");
    zip_source_keep(buffer);
    for (const Part& p : parts) {
        zip_source_t* data = zip_source_buffer(archive, p.second.constData(), p.second.size(), 0);
        if (!data || zip_file_add(archive, p.first.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8) < 0)
            throw std::runtime_error("cannot add " + p.first.toStdString());
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot close the zip");

    QByteArray bytes;
    zip_stat_t stat;
    if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
        bytes.resize(static_cast<qsizetype>(stat.size));
        const zip_int64_t read = zip_source_read(buffer, bytes.data(), stat.size);
        bytes.resize(read < 0 ? 0 : static_cast<qsizetype>(read));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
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
    if (!sharedStrings.isEmpty())
        parts.append({QStringLiteral("xl/sharedStrings.xml"),
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"" + main + "\">" +
                          sharedStrings + "</sst>"});
    return parts;
}

QByteArray makeWorkbook(const QByteArray& sheetData, const QByteArray& sharedStrings) {
    return makeZip(workbookParts(sheetData, sharedStrings));
}

QByteArray part(const QByteArray& xlsx, const QString& name) {
    return XlsxPackage(xlsx, QStringLiteral("test.xlsx")).part(name);
}

} // namespace XlsxTestFiles

#include "XlsxTestFiles.h"

#include "core/workbook/XlsxPackage.h"

#include <QFile>
#include <QTemporaryDir>

#include <minizip/zip.h>
#include <stdexcept>

namespace XlsxTestFiles {

QByteArray makeZip(const QList<Part>& parts) {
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
    if (zipClose(archive, nullptr) != ZIP_OK)
        throw std::runtime_error("cannot close the zip");
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the zip back");
    return file.readAll();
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

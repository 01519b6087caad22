#include "XlsxPackage.h"

#include "WorkbookError.h"

#include <memory>
#include <zip.h>

namespace {

constexpr char oleMagic[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// Password-protected .xlsx files are OLE compound files holding these streams; their directory
// stores names in UTF-16LE.
bool hasOleStream(const QByteArray& bytes, const char16_t* name) {
    const QString text = QString::fromUtf16(name);
    return bytes.contains(QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
}

[[noreturn]] void fail(const QString& format, const QString& fileName) {
    throw WorkbookError(format.arg(fileName));
}

QString partTooLarge(const QString& fileName, const QString& partName) {
    return QStringLiteral("Файл «%1» слишком велик: часть «%2» занимает в распакованном виде больше %3 МБ.")
        .arg(fileName, partName)
        .arg(XlsxPackage::partSizeCap / (1024 * 1024));
}

QString damagedPart(const QString& fileName, const QString& partName) {
    return QStringLiteral("Файл «%1» повреждён: не удалось распаковать «%2».").arg(fileName, partName);
}

QString passwordProtected() {
    return QStringLiteral("Файл «%1» защищён паролем. Снимите пароль и сохраните книгу заново.");
}

struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

XlsxPackage::XlsxPackage(const QByteArray& bytes, const QString& fileName)
    : m_bytes(bytes), m_fileName(fileName) {
    if (m_bytes.startsWith(QByteArray::fromRawData(oleMagic, 8))) {
        if (hasOleStream(m_bytes, u"EncryptedPackage") || hasOleStream(m_bytes, u"EncryptionInfo"))
            fail(passwordProtected(), m_fileName);
        fail(QStringLiteral("Файл «%1» сохранён в старом формате Excel 97–2003 (.xls). Откройте его в "
                            "Excel или LibreOffice и сохраните как книгу .xlsx."),
             m_fileName);
    }
    if (!m_bytes.startsWith("PK"))
        fail(QStringLiteral("Файл «%1» не является книгой Excel (.xlsx)."), m_fileName);

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(m_bytes.constData(), m_bytes.size(), 0, &error);
    if (source)
        m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!m_zip) {
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        fail(QStringLiteral("Файл «%1» повреждён: это не целый zip-архив книги Excel."), m_fileName);
    }
    zip_error_fini(&error);
}

XlsxPackage::~XlsxPackage() {
    if (m_zip)
        zip_discard(m_zip);
}

bool XlsxPackage::contains(const QString& partName) const {
    return zip_name_locate(m_zip, partName.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

QByteArray XlsxPackage::part(const QString& partName) const {
    const zip_int64_t index = zip_name_locate(m_zip, partName.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        throw WorkbookError(
            QStringLiteral("Файл «%1» повреждён: в нём нет части «%2».").arg(m_fileName, partName));

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0)
        throw WorkbookError(damagedPart(m_fileName, partName));
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        fail(passwordProtected(), m_fileName);
    // Excel writes parts stored or deflated; a method this build cannot unpack (LZMA, say) is
    // no damage of the file.
    if ((stat.valid & ZIP_STAT_COMP_METHOD) &&
        !zip_compression_method_supported(static_cast<zip_int32_t>(stat.comp_method), 0))
        throw WorkbookError(
            QStringLiteral("Файл «%1» не читается: часть «%2» сжата неподдерживаемым способом. "
                           "Откройте книгу в Excel или LibreOffice и сохраните её заново.")
                .arg(m_fileName, partName));
    // The declared size is checked first and the unpacked bytes again: the header may lie.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > static_cast<zip_uint64_t>(partSizeCap))
        throw WorkbookError(partTooLarge(m_fileName, partName));

    std::unique_ptr<zip_file_t, ZipFileCloser> file(
        zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0));
    if (!file)
        throw WorkbookError(damagedPart(m_fileName, partName));

    // Room for the declared size at once, up to a few megabytes (a header may claim much and hold
    // little); beyond that the buffer doubles as the data comes.
    QByteArray data;
    constexpr qint64 firstChunkCap = 8LL * 1024 * 1024;
    qint64 chunk = (stat.valid & ZIP_STAT_SIZE)
                       ? std::min<qint64>(static_cast<qint64>(stat.size) + 1, firstChunkCap)
                       : 64 * 1024;
    for (;;) {
        const qsizetype used = data.size();
        const qint64 room = std::min<qint64>(chunk, partSizeCap + 1 - used);
        if (room <= 0)
            throw WorkbookError(partTooLarge(m_fileName, partName));
        data.resize(used + room);
        const zip_int64_t read = zip_fread(file.get(), data.data() + used, static_cast<zip_uint64_t>(room));
        if (read < 0)
            throw WorkbookError(damagedPart(m_fileName, partName));
        data.resize(used + read);
        if (read == 0)
            break;
        chunk = std::max<qint64>(256 * 1024, data.size());
    }
    return data;
}

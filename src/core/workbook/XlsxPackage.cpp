#include "XlsxPackage.h"

#include "WorkbookError.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <minizip/unzip.h>
#include <zlib.h>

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

// The key a part is looked up by: its name with ASCII letters in lower case, as the package format
// compares names, and Windows' "\" read as the "/" it stands for, as the programs that read such
// packages read it.
QByteArray lookUpKey(QByteArray name) {
    return name.toLower().replace('\\', '/');
}

// Closes the archive's open entry however the reading ends.
class OpenEntry {
public:
    explicit OpenEntry(unzFile zip) : m_zip(zip) {
        int method = 0;
        int level = 0;
        constexpr int raw = 1;
        m_open = unzOpenCurrentFile2(zip, &method, &level, raw) == UNZ_OK;
    }
    ~OpenEntry() {
        if (m_open)
            unzCloseCurrentFile(m_zip);
    }
    OpenEntry(const OpenEntry&) = delete;
    OpenEntry& operator=(const OpenEntry&) = delete;

    bool isOpen() const { return m_open; }

private:
    unzFile m_zip;
    bool m_open = false;
};

// minizip 1.1 as Debian 12 ships it compares the 32-bit size fields with a 64-bit -1 on
// 64-bit systems, so they never take the real sizes from a Zip64 entry (zip -fz writes every
// entry so): the sizes that still say 0xFFFFFFFF are read here from the Zip64 extra field.
void takeZip64Sizes(unz_file_info64& info, const QByteArray& extra) {
    constexpr ZPOS64_T inExtraField = 0xFFFFFFFF;
    constexpr quint16 zip64Field = 0x0001;
    const auto* bytes = reinterpret_cast<const uchar*>(extra.constData());
    for (qsizetype at = 0; at + 4 <= extra.size();) {
        const quint16 id = qFromLittleEndian<quint16>(bytes + at);
        const qsizetype body = at + 4;
        const qsizetype end = body + qFromLittleEndian<quint16>(bytes + at + 2);
        if (end > extra.size())
            return;
        if (id == zip64Field) {
            qsizetype field = body;
            for (ZPOS64_T* size : {&info.uncompressed_size, &info.compressed_size}) {
                if (*size != inExtraField || field + 8 > end)
                    continue;
                *size = qFromLittleEndian<quint64>(bytes + field);
                field += 8;
            }
            return;
        }
        at = end;
    }
}

class Inflater {
public:
    Inflater() { m_ready = inflateInit2(&m_stream, -MAX_WBITS) == Z_OK; }
    ~Inflater() {
        if (m_ready)
            inflateEnd(&m_stream);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool isReady() const { return m_ready; }
    z_stream& stream() { return m_stream; }

private:
    z_stream m_stream{};
    bool m_ready = false;
};

} // namespace

// The bytes of the file as minizip's stream: it reads and seeks, never writes.
struct XlsxPackage::Stream {
    const QByteArray* bytes = nullptr;
    qint64 position = 0;

    static voidpf open(voidpf opaque, const void*, int) { return opaque; }
    static uLong read(voidpf, voidpf stream, void* buffer, uLong size) {
        auto* self = static_cast<Stream*>(stream);
        const qint64 count =
            std::clamp<qint64>(self->bytes->size() - self->position, 0, static_cast<qint64>(size));
        std::memcpy(buffer, self->bytes->constData() + self->position, static_cast<size_t>(count));
        self->position += count;
        return static_cast<uLong>(count);
    }
    static uLong write(voidpf, voidpf, const void*, uLong) { return 0; }
    static ZPOS64_T tell(voidpf, voidpf stream) {
        return static_cast<ZPOS64_T>(static_cast<Stream*>(stream)->position);
    }
    // minizip moves back from the current position with a negative offset in the unsigned type.
    static long seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
        auto* self = static_cast<Stream*>(stream);
        const qint64 size = self->bytes->size();
        const auto delta = static_cast<qint64>(offset);
        const qint64 base = origin == ZLIB_FILEFUNC_SEEK_SET   ? 0
                            : origin == ZLIB_FILEFUNC_SEEK_CUR ? self->position
                                                               : size;
        if (delta > size || delta < -size || base + delta < 0 || base + delta > size)
            return -1;
        self->position = base + delta;
        return 0;
    }
    static int close(voidpf, voidpf) { return 0; }
    static int error(voidpf, voidpf) { return 0; }
};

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

    m_stream = std::make_unique<Stream>();
    m_stream->bytes = &m_bytes;
    zlib_filefunc64_def functions{&Stream::open, &Stream::read,  &Stream::write, &Stream::tell,
                                  &Stream::seek, &Stream::close, &Stream::error, m_stream.get()};
    m_zip.reset(unzOpen2_64(nullptr, &functions));
    if (!m_zip)
        fail(QStringLiteral("Файл «%1» повреждён: это не целый zip-архив книги Excel."), m_fileName);
    readDirectory();
}

XlsxPackage::~XlsxPackage() = default;

void XlsxPackage::CloseZip::operator()(void* zip) const {
    unzClose(zip);
}

// The names are looked up here rather than by minizip, whose look-up moves the archive's current
// entry. A directory that cannot be walked to its end keeps the entries before the fault, as
// minizip's own look-up would find them.
void XlsxPackage::readDirectory() {
    QByteArray name(0xFFFF, Qt::Uninitialized);
    for (int at = unzGoToFirstFile(m_zip.get()); at == UNZ_OK; at = unzGoToNextFile(m_zip.get())) {
        if (m_entries.size() >= entryCap)
            throw WorkbookError(QStringLiteral("Файл «%1» не читается: в нём больше %2 частей.")
                                    .arg(m_fileName)
                                    .arg(entryCap));
        unz_file_info64 info{};
        unz64_file_pos position{};
        if (unzGetCurrentFileInfo64(m_zip.get(), &info, name.data(), static_cast<uLong>(name.size()), nullptr,
                                    0, nullptr, 0) != UNZ_OK ||
            unzGetFilePos64(m_zip.get(), &position) != UNZ_OK)
            return;
        Entry entry;
        entry.name = name.left(static_cast<qsizetype>(std::min<uLong>(info.size_filename, 0xFFFF)));
        entry.method = static_cast<int>(info.compression_method);
        entry.dosDate = static_cast<quint32>(info.dosDate);
        entry.internalAttributes = static_cast<quint32>(info.internal_fa);
        entry.externalAttributes = static_cast<quint32>(info.external_fa);
        entry.directoryOffset = position.pos_in_zip_directory;
        entry.number = position.num_of_file;
        const QByteArray key = lookUpKey(entry.name);
        if (!m_byName.contains(key))
            m_byName.insert(key, m_entries.size());
        m_entries.append(std::move(entry));
    }
}

bool XlsxPackage::contains(const QString& partName) const {
    return m_byName.contains(lookUpKey(partName.toUtf8()));
}

QByteArray XlsxPackage::part(const QString& partName) const {
    const auto found = m_byName.constFind(lookUpKey(partName.toUtf8()));
    if (found == m_byName.constEnd())
        throw WorkbookError(
            QStringLiteral("Файл «%1» повреждён: в нём нет части «%2».").arg(m_fileName, partName));
    return unpack(m_entries.at(*found), partName);
}

QByteArray XlsxPackage::part(const Entry& entry) const {
    return unpack(entry, QString::fromUtf8(entry.name));
}

QByteArray XlsxPackage::unpack(const Entry& entry, const QString& partName) const {
    const unz64_file_pos position{entry.directoryOffset, entry.number};
    if (unzGoToFilePos64(m_zip.get(), &position) != UNZ_OK)
        throw WorkbookError(damagedPart(m_fileName, partName));

    unz_file_info64 info{};
    QByteArray extra(0xFFFF, Qt::Uninitialized);
    if (unzGetCurrentFileInfo64(m_zip.get(), &info, nullptr, 0, extra.data(),
                                static_cast<uLong>(extra.size()), nullptr, 0) != UNZ_OK)
        throw WorkbookError(damagedPart(m_fileName, partName));
    extra.truncate(static_cast<qsizetype>(std::min<uLong>(info.size_file_extra, 0xFFFF)));
    takeZip64Sizes(info, extra);
    constexpr uLong encrypted = 1;
    if (info.flag & encrypted)
        fail(passwordProtected(), m_fileName);
    // Excel writes parts stored or deflated; another method (LZMA, say) is no damage of the file.
    if (info.compression_method != 0 && info.compression_method != Z_DEFLATED)
        throw WorkbookError(
            QStringLiteral("Файл «%1» не читается: часть «%2» сжата неподдерживаемым способом. "
                           "Откройте книгу в Excel или LibreOffice и сохраните её заново.")
                .arg(m_fileName, partName));
    // The declared size is checked first and the unpacked bytes again: the header may lie.
    if (info.uncompressed_size > static_cast<ZPOS64_T>(partSizeCap))
        throw WorkbookError(partTooLarge(m_fileName, partName));
    return unpackCurrent(partName, static_cast<int>(info.compression_method), static_cast<quint32>(info.crc),
                         static_cast<qint64>(std::min<ZPOS64_T>(info.compressed_size, m_bytes.size())));
}

// The entry's bytes are read as they are stored and unpacked here, up to the end of their own
// stream whatever size the header declares, and then held to the header's checksum.
QByteArray XlsxPackage::unpackCurrent(const QString& partName, int method, quint32 crc,
                                      qint64 packedSize) const {
    OpenEntry entry(m_zip.get());
    Inflater inflater;
    if (!entry.isOpen() || !inflater.isReady())
        throw WorkbookError(damagedPart(m_fileName, partName));

    QByteArray packed(64 * 1024, Qt::Uninitialized);
    const auto readPacked = [&] {
        const int read = unzReadCurrentFile(m_zip.get(), packed.data(), static_cast<unsigned>(packed.size()));
        if (read < 0)
            throw WorkbookError(damagedPart(m_fileName, partName));
        return read;
    };
    QByteArray data;
    if (method == 0) {
        // A stored part ends where its packed size says, also when minizip did not read that size.
        for (int read = readPacked(); read > 0 && data.size() < packedSize; read = readPacked()) {
            if (data.size() + read > partSizeCap)
                throw WorkbookError(partTooLarge(m_fileName, partName));
            data.append(packed.constData(), std::min<qint64>(read, packedSize - data.size()));
        }
    } else {
        z_stream& z = inflater.stream();
        bool allRead = false;
        for (;;) {
            if (z.avail_in == 0 && !allRead) {
                const int read = readPacked();
                allRead = read == 0;
                z.next_in = reinterpret_cast<Bytef*>(packed.data());
                z.avail_in = static_cast<uInt>(read);
            }
            // Room for at least a quarter of a megabyte more, doubling as the data comes, never
            // beyond the cap.
            const qsizetype used = data.size();
            const qsizetype room =
                std::min<qsizetype>(std::max<qsizetype>(256 * 1024, used), partSizeCap + 1 - used);
            data.resize(used + room);
            z.next_out = reinterpret_cast<Bytef*>(data.data() + used);
            z.avail_out = static_cast<uInt>(room);
            const int status = inflate(&z, Z_NO_FLUSH);
            data.resize(used + room - z.avail_out);
            if (data.size() > partSizeCap)
                throw WorkbookError(partTooLarge(m_fileName, partName));
            if (status == Z_STREAM_END)
                break;
            // A stream that stops short of its end is as damaged as one that does not inflate.
            if ((status != Z_OK && status != Z_BUF_ERROR) || (status == Z_BUF_ERROR && allRead))
                throw WorkbookError(damagedPart(m_fileName, partName));
        }
    }
    const uLong sum = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.constData()),
                            static_cast<uInt>(data.size()));
    if (static_cast<quint32>(sum) != crc)
        throw WorkbookError(damagedPart(m_fileName, partName));
    return data;
}

#include "XlsxWriter.h"

#include "WorkbookError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <locale.h>
#include <memory>
#include <optional>
#include <xlsxwriter.h>
#include <zip.h>

namespace {

constexpr lxw_color_t shadedFill = 0xDDDDDD; // written as FFDDDDDD
constexpr uint8_t twoDecimals = 2;           // built-in number format "0.00"

// libxlsxwriter prints numbers with printf: under a locale with a decimal comma (ru_RU) the file
// would hold "6,5" and "60,7". The C numeric locale is used on this thread while it writes.
class CNumericLocale {
public:
    CNumericLocale() : m_c(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr))) {
        if (m_c)
            m_previous = uselocale(m_c);
    }
    ~CNumericLocale() {
        if (m_c) {
            uselocale(m_previous);
            freelocale(m_c);
        }
    }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t m_c;
    locale_t m_previous = LC_GLOBAL_LOCALE;
};

[[noreturn]] void failWriting(const QString& why) {
    throw WorkbookError(QStringLiteral("Не удалось создать книгу Excel: %1").arg(why));
}

const QString folderPrefix = QStringLiteral("pelmora-xlsx-");
constexpr char sheetPart[] = "xl/worksheets/sheet1.xml";

// "C5" for row 5 (1-based), column 2 (0-based).
QByteArray cellReference(int row, int column) {
    QByteArray letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(static_cast<char>('A' + (c - 1) % 26));
    return letters + QByteArray::number(row);
}

// The shortest text of v that reads back to v, when the library's "%.16G" would not.
std::optional<QByteArray> exactTextIfNeeded(double v) {
    char buffer[64];
    const auto sixteen = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 16);
    double back = 0;
    std::from_chars(buffer, sixteen.ptr, back);
    if (back == v)
        return std::nullopt;
    const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, v);
    return QByteArray(buffer, static_cast<qsizetype>(shortest.ptr - buffer));
}

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

void XlsxWriter::removeStaleFolders(const QString& tempPath) {
    const QDir temp(tempPath.isEmpty() ? QDir::tempPath() : tempPath);
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    for (const QFileInfo& folder :
         temp.entryInfoList({folderPrefix + QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (folder.isDir() && !folder.isSymLink() && folder.lastModified() < hourAgo)
            QDir(folder.absoluteFilePath()).removeRecursively();
    }
}

// A kill while writing leaves the folder behind: the next writer clears such leftovers.
XlsxWriter::XlsxWriter()
    : m_folder(QDir(QDir::tempPath()).filePath(folderPrefix + QStringLiteral("XXXXXX"))) {
    removeStaleFolders();
    if (!m_folder.isValid())
        failWriting(QStringLiteral("нет доступа к папке временных файлов (%1).").arg(m_folder.errorString()));
    m_path = m_folder.filePath(QStringLiteral("workbook.xlsx"));
    m_workbook = workbook_new(QFile::encodeName(m_path).constData());
    if (!m_workbook)
        failWriting(QStringLiteral("не хватает памяти."));
    m_sheet = workbook_add_worksheet(m_workbook, nullptr); // the default name, Sheet1
    if (!m_sheet)
        failWriting(QStringLiteral("не хватает памяти."));

    for (int i = 1; i < 8; ++i) {
        lxw_format* f = workbook_add_format(m_workbook);
        const auto style = static_cast<Style>(i);
        if (style != Style::Text)
            format_set_border(f, LXW_BORDER_THIN);
        switch (style) {
        case Style::Header:
            format_set_align(f, LXW_ALIGN_CENTER);
            break;
        case Style::Name:
        case Style::Text:
            format_set_align(f, LXW_ALIGN_LEFT);
            format_set_text_wrap(f);
            break;
        case Style::ShadedNumber:
            format_set_bg_color(f, shadedFill);
            [[fallthrough]];
        case Style::Number:
            format_set_align(f, LXW_ALIGN_RIGHT);
            format_set_num_format_index(f, twoDecimals);
            break;
        case Style::Shaded:
            format_set_bg_color(f, shadedFill);
            break;
        case Style::Grid:
        case Style::Default:
            break;
        }
        m_formats[i] = f;
    }
    check(worksheet_set_column(m_sheet, 0, 0, 60, nullptr), 0);
    check(worksheet_set_column(m_sheet, 1, 5, 10, nullptr), 0);
}

XlsxWriter::~XlsxWriter() {
    if (m_workbook)
        lxw_workbook_free(m_workbook);
}

lxw_format* XlsxWriter::format(Style style) const {
    return m_formats[static_cast<int>(style)];
}

void XlsxWriter::check(int status, int row) const {
    if (status == LXW_NO_ERROR)
        return;
    if (status == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        failWriting(QStringLiteral("текст в строке %1 длиннее %2 знаков.").arg(row).arg(32767));
    failWriting(QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(status))));
}

void XlsxWriter::text(int row, int column, const QString& value, Style style) {
    const QByteArray utf8 = value.toUtf8();
    check(worksheet_write_string(m_sheet, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(column),
                                 utf8.constData(), format(style)),
          row);
}

void XlsxWriter::integer(int row, int column, double wholeValue, Style style) {
    decimal(row, column, wholeValue, style);
}

void XlsxWriter::decimal(int row, int column, double value, Style style) {
    if (std::optional<QByteArray> exact = exactTextIfNeeded(value))
        m_exactNumbers.append({row, column, *exact});
    check(worksheet_write_number(m_sheet, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(column),
                                 value, format(style)),
          row);
}

QByteArray XlsxWriter::finish() {
    lxw_error status;
    {
        const CNumericLocale numbers;
        status = workbook_close(m_workbook);
    }
    m_workbook = nullptr; // closing frees it, also on failure
    if (status != LXW_NO_ERROR)
        failWriting(QString::fromUtf8(lxw_strerror(status)));
    if (!m_exactNumbers.isEmpty())
        writeExactNumbers();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        failWriting(file.errorString());
    return file.readAll();
}

// The library prints numbers with 16 significant digits, which loses the last digit of some
// doubles (1.0050000000000001 becomes 1.005): those cells get their exact text in the sheet.
void XlsxWriter::writeExactNumbers() const {
    int error = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(QFile::encodeName(m_path).constData(), 0, &error));
    if (!archive)
        failWriting(QStringLiteral("не удалось дописать числа в книгу."));
    const zip_int64_t index = zip_name_locate(archive.get(), sheetPart, 0);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (index < 0 || zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE))
        failWriting(QStringLiteral("не удалось дописать числа в книгу."));
    QByteArray xml(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    {
        std::unique_ptr<zip_file_t, ZipFileCloser> file(
            zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
        if (!file || zip_fread(file.get(), xml.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
            failWriting(QStringLiteral("не удалось дописать числа в книгу."));
    }
    // The sheet holds its cells in row and column order.
    QList<ExactNumber> cells = m_exactNumbers;
    std::stable_sort(cells.begin(), cells.end(), [](const ExactNumber& a, const ExactNumber& b) {
        return std::pair(a.row, a.column) < std::pair(b.row, b.column);
    });
    qsizetype from = 0;
    for (const ExactNumber& number : cells) {
        const QByteArray& text = number.text;
        const qsizetype cell = xml.indexOf("<c r=\"" + cellReference(number.row, number.column) + "\"", from);
        const qsizetype value = cell < 0 ? -1 : xml.indexOf("<v>", cell);
        const qsizetype end = value < 0 ? -1 : xml.indexOf("</v>", value);
        if (end < 0)
            failWriting(QStringLiteral("не удалось дописать числа в книгу."));
        xml.replace(value + 3, end - value - 3, text);
        from = value;
    }
    zip_source_t* source =
        zip_source_buffer(archive.get(), xml.constData(), static_cast<zip_uint64_t>(xml.size()), 0);
    if (!source || zip_file_replace(archive.get(), static_cast<zip_uint64_t>(index), source, 0) != 0) {
        if (source)
            zip_source_free(source);
        failWriting(QStringLiteral("не удалось дописать числа в книгу."));
    }
    if (zip_close(archive.get()) != 0)
        failWriting(QStringLiteral("не удалось дописать числа в книгу."));
    archive.release(); // closed
}

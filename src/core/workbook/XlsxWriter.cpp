#include "XlsxWriter.h"

#include "WorkbookError.h"
#include "XlsxPackage.h"
#include "XlsxWriterLibrary.h"
#include "core/files/SystemErrorText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <locale.h>
#include <memory>
#include <minizip/zip.h>
#include <optional>

namespace {

constexpr lxw_color_t shadedFill = 0xDDDDDD; // written as FFDDDDDD
constexpr uint8_t twoDecimals = 2;           // built-in number format "0.00"
constexpr uint8_t noDecimals = 1;            // built-in number format "0"
// A spreadsheet's day number of any date from March 1900 on counts the days since 30 December
// 1899 (the 29 February 1900 it also counts never was).
const QDate firstSpreadsheetDay(1899, 12, 30);

// libxlsxwriter prints numbers with printf: under a locale with a decimal comma (ru_RU) the file
// would hold "6,5" and "60,7". The C numeric locale is used on this thread while it writes.
class CNumericLocale {
public:
    CNumericLocale() : m_c(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr))) {
        // When the locale cannot be created, the thread keeps the one it has and the destructor
        // has nothing to undo.
        if (m_c)
            m_previous = uselocale(m_c);
    }
    ~CNumericLocale() {
        if (m_c) {
            // The thread must leave m_c before it is freed; freeing a locale still in use is
            // undefined.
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

// The part of the sheet `index` (0-based): the library names them in the order they were added.
QByteArray sheetPart(int index) {
    return "xl/worksheets/sheet" + QByteArray::number(index + 1) + ".xml";
}

// "C5" for row 5 (1-based), column 2 (0-based).
QByteArray cellReference(int row, int column) {
    QByteArray letters;
    // Column letters have no zero digit, so 1 is taken off before each division. Column 27 starts
    // as 28: 27 % 26 gives B, 27 / 26 leaves 1, which gives A, so the result is AB.
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(static_cast<char>('A' + (c - 1) % 26));
    return letters + QByteArray::number(row);
}

// The shortest text of v that reads back to v, when the library's "%.16G" would not.
std::optional<QByteArray> exactTextIfNeeded(double v) {
    char buffer[64];
    // 0.1 + 0.2 comes out as 0.3 with 16 digits and reads back as a different double, so it gets
    // the text 0.30000000000000004 below.
    const auto sixteen = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 16);
    double back = 0;
    std::from_chars(buffer, sixteen.ptr, back);
    if (back == v)
        return std::nullopt;
    const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, v);
    return QByteArray(buffer, static_cast<qsizetype>(shortest.ptr - buffer));
}

[[noreturn]] void failPatching() {
    failWriting(QStringLiteral("не удалось дописать числа в книгу."));
}

// The parts are packed a second time: at zlib's level 4 in half the time of its default (6), a
// tenth larger (a ten-year diary: 1.2 MB against 1.1).
constexpr int repackLevel = 4;

struct ZipCloser {
    // Closes the archive when an exception leaves writeExactNumbers(). The status is dropped here,
    // so the successful path closes it itself.
    void operator()(void* archive) const { zipClose(archive, nullptr); }
};

} // namespace

void XlsxWriter::removeStaleFolders(const QString& tempPath) {
    const QDir temp(tempPath.isEmpty() ? QDir::tempPath() : tempPath);
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    for (const QFileInfo& folder :
         temp.entryInfoList({folderPrefix + QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Links are left alone, and so is a folder changed within the last hour, which another
        // running writer may still be using.
        if (folder.isDir() && !folder.isSymLink() && folder.lastModified() < hourAgo)
            QDir(folder.absoluteFilePath()).removeRecursively();
    }
}

// A kill while writing leaves the folder behind: the next writer clears such leftovers.
XlsxWriter::XlsxWriter(const QStringList& sheetNames)
    : m_library(XlsxWriterLibrary::get()),
      m_folder(QDir(QDir::tempPath()).filePath(folderPrefix + QStringLiteral("XXXXXX"))) {
    removeStaleFolders();
    if (!m_folder.isValid())
        failWriting(QStringLiteral("нет доступа к папке временных файлов (%1).").arg(m_folder.errorString()));
    m_path = m_folder.filePath(QStringLiteral("workbook.xlsx"));
    m_workbook = m_library.workbook_new(QFile::encodeName(m_path).constData());
    if (!m_workbook)
        failWriting(QStringLiteral("не хватает памяти."));
    if (sheetNames.isEmpty())
        addSheet(QString()); // the default name, Sheet1
    for (const QString& name : sheetNames)
        addSheet(name);
    selectSheet(0);

    for (int i = 1; i < styleCount; ++i) {
        lxw_format* f = m_library.workbook_add_format(m_workbook);
        const auto style = static_cast<Style>(i);
        if (style != Style::Text)
            m_library.format_set_border(f, LXW_BORDER_THIN);
        switch (style) {
        case Style::Header:
            m_library.format_set_align(f, LXW_ALIGN_CENTER);
            break;
        case Style::Name:
        case Style::Text:
            m_library.format_set_align(f, LXW_ALIGN_LEFT);
            m_library.format_set_text_wrap(f);
            break;
        case Style::ShadedNumber:
            m_library.format_set_bg_color(f, shadedFill);
            [[fallthrough]];
        case Style::Number:
            m_library.format_set_align(f, LXW_ALIGN_RIGHT);
            m_library.format_set_num_format_index(f, twoDecimals);
            break;
        case Style::Shaded:
            m_library.format_set_bg_color(f, shadedFill);
            break;
        case Style::WholeGrams:
            m_library.format_set_num_format_index(f, noDecimals);
            break;
        case Style::Date:
            m_library.format_set_num_format(f, "dd.mm.yyyy");
            break;
        case Style::OneDecimal:
            m_library.format_set_align(f, LXW_ALIGN_RIGHT);
            m_library.format_set_num_format(f, "0.0");
            break;
        case Style::Grid:
        case Style::Default:
            break;
        }
        m_formats[i] = f;
    }
}

XlsxWriter::XlsxWriter() : XlsxWriter(QStringList()) {
    setColumnWidths(0, 0, 60);
    setColumnWidths(1, 5, 10);
}

void XlsxWriter::addSheet(const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    lxw_worksheet* sheet =
        m_library.workbook_add_worksheet(m_workbook, name.isEmpty() ? nullptr : utf8.constData());
    if (!sheet)
        failWriting(name.isEmpty() ? QStringLiteral("не хватает памяти.")
                                   : QStringLiteral("лист «%1» не создаётся.").arg(name));
    m_sheets.append(sheet);
}

void XlsxWriter::selectSheet(int index) {
    m_sheetIndex = index;
    m_sheet = m_sheets.at(index);
}

void XlsxWriter::setColumnWidths(int first, int last, double width) {
    check(m_library.worksheet_set_column(m_sheet, static_cast<lxw_col_t>(first), static_cast<lxw_col_t>(last),
                                         width, nullptr),
          0);
}

void XlsxWriter::freezeRows(int rows) {
    m_library.worksheet_freeze_panes(m_sheet, static_cast<lxw_row_t>(rows), 0);
}

XlsxWriter::~XlsxWriter() {
    if (m_workbook)
        m_library.lxw_workbook_free(m_workbook);
}

lxw_format* XlsxWriter::format(Style style) const {
    return m_formats[static_cast<int>(style)];
}

QString XlsxWriter::closingProblem(int status, int systemError) const {
    // The library tells a failed file of its own in English and without the cause (a full disk,
    // a file size limit): the system's error, where there is one, says it.
    const bool fileFailed = status == LXW_ERROR_CREATING_XLSX_FILE || status == LXW_ERROR_CREATING_TMPFILE ||
                            status == LXW_ERROR_READING_TMPFILE || status == LXW_ERROR_ZIP_FILE_OPERATION ||
                            status == LXW_ERROR_ZIP_FILE_ADD || status == LXW_ERROR_ZIP_CLOSE;
    if (fileFailed && systemError != 0)
        return SystemErrorText::words(systemError) + u'.';
    return QString::fromUtf8(m_library.lxw_strerror(static_cast<lxw_error>(status)));
}

void XlsxWriter::check(int status, int row) const {
    if (status == LXW_NO_ERROR)
        return;
    if (status == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        failWriting(QStringLiteral("текст в строке %1 длиннее %2 знаков.").arg(row).arg(32767));
    failWriting(QString::fromUtf8(m_library.lxw_strerror(static_cast<lxw_error>(status))));
}

void XlsxWriter::text(int row, int column, const QString& value, Style style) {
    // The bytes need a name of their own, as the pointer passed below is valid only while they
    // live.
    const QByteArray utf8 = value.toUtf8();
    // Rows count from 1 here and from 0 in the library, so row 5 is passed as 4; columns count
    // from 0 in both.
    check(m_library.worksheet_write_string(m_sheet, static_cast<lxw_row_t>(row - 1),
                                           static_cast<lxw_col_t>(column), utf8.constData(), format(style)),
          row);
}

void XlsxWriter::integer(int row, int column, double wholeValue, Style style) {
    // Whole numbers can need the exact text too: 18014398509481984 has 17 digits and would come
    // back as 18014398509481980.
    decimal(row, column, wholeValue, style);
}

void XlsxWriter::decimal(int row, int column, double value, Style style) {
    if (std::optional<QByteArray> exact = exactTextIfNeeded(value))
        m_exactNumbers.append({m_sheetIndex, row, column, *exact});
    check(m_library.worksheet_write_number(m_sheet, static_cast<lxw_row_t>(row - 1),
                                           static_cast<lxw_col_t>(column), value, format(style)),
          row);
}

void XlsxWriter::date(int row, int column, QDate value, Style style) {
    decimal(row, column, static_cast<double>(firstSpreadsheetDay.daysTo(value)), style);
}

QByteArray XlsxWriter::finish() {
    lxw_error status;
    int systemError = 0;
    {
        const CNumericLocale numbers;
        errno = 0;
        status = m_library.workbook_close(m_workbook);
        systemError = errno;
    }
    m_workbook = nullptr; // closing frees it, also on failure
    if (status != LXW_NO_ERROR)
        failWriting(closingProblem(status, systemError));
    QString path = m_path;
    if (!m_exactNumbers.isEmpty()) {
        path = m_folder.filePath(QStringLiteral("exact.xlsx"));
        writeExactNumbers(path);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        failWriting(file.errorString());
    return file.readAll();
}

// The library prints numbers with 16 significant digits, which loses the last digit of some
// doubles (1.0050000000000001 becomes 1.005): those cells get their exact text in the sheet. The
// package is copied entry by entry to `patchedPath`, each sheet with its numbers mended.
void XlsxWriter::writeExactNumbers(const QString& patchedPath) const {
    QFile written(m_path);
    if (!written.open(QIODevice::ReadOnly))
        failPatching();
    std::unique_ptr<void, ZipCloser> out(
        zipOpen64(QFile::encodeName(patchedPath).constData(), APPEND_STATUS_CREATE));
    if (!out)
        failPatching();
    QHash<QByteArray, int> sheetsToMend; // part → sheet index
    for (const ExactNumber& number : m_exactNumbers)
        sheetsToMend.insert(sheetPart(number.sheet), number.sheet);
    try {
        // Read back as every workbook is read: the library's own file gets no other unpacking.
        const XlsxPackage package(written.readAll(), m_path);
        for (const XlsxPackage::Entry& entry : package.entries()) {
            QByteArray bytes = package.part(entry);
            if (const auto sheet = sheetsToMend.constFind(entry.name); sheet != sheetsToMend.constEnd())
                mendNumbers(bytes, *sheet);
            zip_fileinfo info{};
            info.dosDate = entry.dosDate;
            info.internal_fa = entry.internalAttributes;
            info.external_fa = entry.externalAttributes;
            if (zipOpenNewFileInZip64(out.get(), entry.name.constData(), &info, nullptr, 0, nullptr, 0,
                                      nullptr, entry.method, repackLevel, 0) != ZIP_OK ||
                zipWriteInFileInZip(out.get(), bytes.constData(), static_cast<unsigned>(bytes.size())) !=
                    ZIP_OK ||
                zipCloseFileInZip(out.get()) != ZIP_OK)
                failPatching();
        }
    } catch (const WorkbookError&) {
        // The reader's message names the temporary file, which means nothing to the user.
        failPatching();
    }
    if (zipClose(out.release(), nullptr) != ZIP_OK)
        failPatching();
}

void XlsxWriter::mendNumbers(QByteArray& xml, int sheet) const {
    // The sheet holds its cells in row and column order.
    QList<ExactNumber> cells;
    for (const ExactNumber& number : m_exactNumbers) {
        if (number.sheet == sheet)
            cells.append(number);
    }
    std::stable_sort(cells.begin(), cells.end(), [](const ExactNumber& a, const ExactNumber& b) {
        return std::pair(a.row, a.column) < std::pair(b.row, b.column);
    });
    // Copied into a new text in one pass: replacing in place would move the rest of a sheet of
    // many thousand rows once for every cell.
    QByteArray mended;
    mended.reserve(xml.size() + 8 * cells.size());
    qsizetype copied = 0;
    for (const ExactNumber& number : cells) {
        const qsizetype cell =
            xml.indexOf("<c r=\"" + cellReference(number.row, number.column) + "\"", copied);
        const qsizetype value = cell < 0 ? -1 : xml.indexOf("<v>", cell);
        const qsizetype end = value < 0 ? -1 : xml.indexOf("</v>", value);
        if (end < 0)
            failPatching();
        mended.append(xml.constData() + copied, value + 3 - copied);
        mended.append(number.text);
        copied = end;
    }
    mended.append(xml.constData() + copied, xml.size() - copied);
    xml = std::move(mended);
}

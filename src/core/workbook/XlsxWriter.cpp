#include "XlsxWriter.h"

#include "WorkbookError.h"

#include <QFile>

#include <clocale>
#include <locale.h>
#include <xlsxwriter.h>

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

} // namespace

XlsxWriter::XlsxWriter() {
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
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        failWriting(file.errorString());
    return file.readAll();
}

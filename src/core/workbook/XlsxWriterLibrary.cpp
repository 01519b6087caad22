/*
 * Loads libxlsxwriter at run time and fills a table of pointers to its functions. The first get()
 * runs load() and keeps the outcome, so later calls reuse the table or report the same problem
 * without trying again. A recorded problem makes get() throw instead of handing out a table with
 * null pointers.
 */
#include "XlsxWriterLibrary.h"

#include "WorkbookError.h"

#include <QLibrary>

namespace {

struct Loaded {
    XlsxWriterLibrary functions{};
    QString problem; // empty when every function was found
};

template <typename Function>
void resolve(QLibrary& library, Function& function, const char* name, QString& problem) {
    // The pointer type comes from the member passed in, while the name is plain text: the compiler
    // cannot notice a name paired with the wrong member.
    function = reinterpret_cast<Function>(library.resolve(name));
    // The first failure is kept; later missing functions do not replace its message.
    if (!function && problem.isEmpty())
        problem = library.errorString();
}

Loaded load() {
    Loaded loaded;
    // Stays loaded for the rest of the run.
    QLibrary library(QStringLiteral(PELMORA_XLSXWRITER_SONAME));
    if (!library.load()) {
        loaded.problem = library.errorString();
        return loaded;
    }
    XlsxWriterLibrary& f = loaded.functions;
    QString& problem = loaded.problem;
    resolve(library, f.workbook_new, "workbook_new", problem);
    resolve(library, f.workbook_add_worksheet, "workbook_add_worksheet", problem);
    resolve(library, f.workbook_add_format, "workbook_add_format", problem);
    resolve(library, f.workbook_close, "workbook_close", problem);
    resolve(library, f.lxw_workbook_free, "lxw_workbook_free", problem);
    resolve(library, f.lxw_strerror, "lxw_strerror", problem);
    resolve(library, f.format_set_border, "format_set_border", problem);
    resolve(library, f.format_set_align, "format_set_align", problem);
    resolve(library, f.format_set_text_wrap, "format_set_text_wrap", problem);
    resolve(library, f.format_set_bg_color, "format_set_bg_color", problem);
    resolve(library, f.format_set_num_format_index, "format_set_num_format_index", problem);
    resolve(library, f.worksheet_set_column, "worksheet_set_column", problem);
    resolve(library, f.worksheet_write_string, "worksheet_write_string", problem);
    resolve(library, f.worksheet_write_number, "worksheet_write_number", problem);
    return loaded;
}

} // namespace

const XlsxWriterLibrary& XlsxWriterLibrary::get() {
    // Initialised once even when several threads call at the same time. load() returns a failure
    // as text, so that is kept too.
    static const Loaded loaded = load();
    if (!loaded.problem.isEmpty())
        throw WorkbookError(QStringLiteral("Не удалось создать книгу Excel: не загружается библиотека "
                                           "libxlsxwriter (%1). Переустановите программу.")
                                .arg(loaded.problem));
    return loaded.functions;
}

/*
 * Looks up the library's functions by name at run time and gives them out as one table of
 * pointers. The first get() does the loading; a problem met there is kept as text and thrown by
 * get().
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
    function = reinterpret_cast<Function>(library.resolve(name));
    // The first failure is the one reported; the remaining names are still looked up.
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
    XlsxWriterLibrary& functions = loaded.functions;
#define PELMORA_XLSXWRITER_RESOLVE(name) resolve(library, functions.name, #name, loaded.problem);
    PELMORA_XLSXWRITER_FUNCTIONS(PELMORA_XLSXWRITER_RESOLVE)
#undef PELMORA_XLSXWRITER_RESOLVE
    return loaded;
}

} // namespace

const XlsxWriterLibrary& XlsxWriterLibrary::get() {
    // Initialised once, also when several threads call. A failed load is kept too, so later calls
    // throw again without another attempt.
    static const Loaded loaded = load();
    if (!loaded.problem.isEmpty())
        throw WorkbookError(QStringLiteral("Не удалось создать книгу Excel: не загружается библиотека "
                                           "libxlsxwriter (%1). Переустановите программу.")
                                .arg(loaded.problem));
    return loaded.functions;
}

#pragma once

#include <xlsxwriter.h>

// The functions of libxlsxwriter the program calls, each named once: the list gives both the
// members below and their look-up, so no function is declared without being looked up.
#define PELMORA_XLSXWRITER_FUNCTIONS(FUNCTION)                                                               \
    FUNCTION(workbook_new)                                                                                   \
    FUNCTION(workbook_add_worksheet)                                                                         \
    FUNCTION(workbook_add_format)                                                                            \
    FUNCTION(workbook_close)                                                                                 \
    FUNCTION(lxw_workbook_free)                                                                              \
    FUNCTION(lxw_strerror)                                                                                   \
    FUNCTION(format_set_border)                                                                              \
    FUNCTION(format_set_align)                                                                               \
    FUNCTION(format_set_text_wrap)                                                                           \
    FUNCTION(format_set_bg_color)                                                                            \
    FUNCTION(format_set_num_format_index)                                                                    \
    FUNCTION(format_set_num_format)                                                                          \
    FUNCTION(worksheet_set_column)                                                                           \
    FUNCTION(worksheet_freeze_panes)                                                                         \
    FUNCTION(worksheet_write_string)                                                                         \
    FUNCTION(worksheet_write_number)

// libxlsxwriter, loaded when the first workbook is written. Linked to the program, it would bring
// OpenSSL's libcrypto with it, loaded and set up at every start for nothing until an export.
// The members are the library's functions of the same names.
struct XlsxWriterLibrary {
#define PELMORA_XLSXWRITER_MEMBER(name) decltype(&::name) name;
    PELMORA_XLSXWRITER_FUNCTIONS(PELMORA_XLSXWRITER_MEMBER)
#undef PELMORA_XLSXWRITER_MEMBER

    // The library, loaded once; throws WorkbookError when it or one of its functions cannot be
    // loaded.
    static const XlsxWriterLibrary& get();
};

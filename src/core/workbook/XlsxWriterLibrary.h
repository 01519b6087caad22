#pragma once

#include <xlsxwriter.h>

// libxlsxwriter, loaded when the first workbook is written. Linked to the program, it would bring
// OpenSSL's libcrypto with it, loaded and set up at every start for nothing until an export.
// The members are the library's functions of the same names.
struct XlsxWriterLibrary {
    decltype(&::workbook_new) workbook_new;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_close) workbook_close;
    decltype(&::lxw_workbook_free) lxw_workbook_free;
    decltype(&::lxw_strerror) lxw_strerror;
    decltype(&::format_set_border) format_set_border;
    decltype(&::format_set_align) format_set_align;
    decltype(&::format_set_text_wrap) format_set_text_wrap;
    decltype(&::format_set_bg_color) format_set_bg_color;
    decltype(&::format_set_num_format_index) format_set_num_format_index;
    decltype(&::worksheet_set_column) worksheet_set_column;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::worksheet_write_number) worksheet_write_number;

    // The library, loaded once; throws WorkbookError when it cannot be loaded.
    static const XlsxWriterLibrary& get();
};

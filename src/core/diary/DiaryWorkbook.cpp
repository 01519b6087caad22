/*
 * Builds the workbook in memory through one XlsxWriter: write() checks the row count, names the
 * two sheets, fills the entries sheet, then the days sheet, and returns the bytes of finish().
 * Rows are numbered from 1, with the headings in row 1, and columns from 0. Cells are placed by
 * column number, which must match the order of the DiaryColumns headings. The progress count runs
 * on from the first sheet to the second.
 */
#include "DiaryWorkbook.h"

#include "DiaryColumns.h"
#include "core/app/DayArithmetic.h"
#include "core/nutrition/Portion.h"
#include "core/workbook/WorkbookError.h"
#include "core/workbook/XlsxWriter.h"

#include <algorithm>

namespace DiaryWorkbook {

namespace {

using Style = XlsxWriter::Style;

// Rows between two reports of the progress.
constexpr qsizetype progressStep = 2000;

// Takes no sheet number, so the caller selects the sheet first.
void writeHeader(XlsxWriter& out, const QStringList& headers) {
    for (qsizetype column = 0; column < headers.size(); ++column)
        out.text(1, static_cast<int>(column), headers.at(column), Style::Header);
    out.freezeRows(1);
}

// An empty cell with the grid of its row where there is no value.
void optionalNumber(XlsxWriter& out, int row, int column, double value, Style style) {
    if (value == 0)
        out.text(row, column, QString(), Style::Grid);
    else
        out.decimal(row, column, value, style);
}

void writeEntries(XlsxWriter& out, const DiaryExtract& diary, const DiaryExtract::Progress& progress) {
    out.selectSheet(0);
    out.setColumnWidths(0, 0, 11);
    out.setColumnWidths(1, 1, 12);
    out.setColumnWidths(2, 2, 40);
    out.setColumnWidths(3, 7, 11);
    writeHeader(out, DiaryColumns::entryHeaders());
    // Row 1 holds the headings and the loop steps before it writes, so the first entry lands in
    // row 2 and row - 1 is the number of entries done: the first report comes at row 2001.
    int row = 1;
    for (const Eat& e : diary.entries) {
        ++row;
        const Portion portion = Portion::of(e);
        out.date(row, 0, DayArithmetic::calendarDate(e.day));
        out.text(row, 1, DiaryColumns::slotName(e.clock), Style::Grid);
        out.text(row, 2, e.name, Style::Name);
        out.decimal(row, 3, portion.weight, Style::WholeGrams);
        out.decimal(row, 4, portion.protein, Style::Number);
        out.decimal(row, 5, portion.fat, Style::Number);
        out.decimal(row, 6, portion.carb, Style::Number);
        out.decimal(row, 7, portion.kcal, Style::OneDecimal);
        if (progress && (row - 1) % progressStep == 0)
            progress(row - 1);
    }
}

void writeDays(XlsxWriter& out, const DiaryExtract& diary, const DiaryExtract::Progress& progress) {
    out.selectSheet(1);
    out.setColumnWidths(0, 0, 11);
    out.setColumnWidths(1, 5, 11);
    out.setColumnWidths(6, 7, 13);
    out.setColumnWidths(8, 8, 50);
    writeHeader(out, DiaryColumns::dayHeaders());
    int row = 1;
    for (const DiaryDay& day : diary.days) {
        ++row;
        out.date(row, 0, DayArithmetic::calendarDate(day.day));
        out.decimal(row, 1, day.weight, Style::WholeGrams);
        out.decimal(row, 2, day.prote, Style::Number);
        out.decimal(row, 3, day.fat, Style::Number);
        out.decimal(row, 4, day.carb, Style::Number);
        out.decimal(row, 5, day.calo, Style::OneDecimal);
        // The limit belongs to the whole extract, so each day's row repeats the same value.
        optionalNumber(out, row, 6, diary.limit, Style::WholeGrams);
        optionalNumber(out, row, 7, day.bodyWeight, Style::OneDecimal);
        out.text(row, 8, day.note, Style::Name);
        // After 3000 entries, the day in row 2001 reports 3000 + 2001 - 1 = 5000 rows.
        if (progress && (row - 1) % progressStep == 0)
            progress(diary.entries.size() + row - 1);
    }
}

} // namespace

QByteArray write(const DiaryExtract& diary, const DiaryExtract::Progress& progress) {
    // The days are never more than the entries but for days of notes alone.
    const qsizetype rows = std::max(diary.entries.size(), diary.days.size());
    // The cap leaves room for the header: 1048575 rows end at row 1048576. Checking the larger
    // table covers both sheets and keeps the row numbers within int.
    if (rows > entryCap)
        throw WorkbookError(QStringLiteral("Не удалось создать книгу Excel: на листе помещается не больше %1 "
                                           "строк, а за эти дни их %2. Выберите меньше дней или "
                                           "сохраните в CSV.")
                                .arg(entryCap)
                                .arg(rows));
    // The order of the names must match the sheet numbers: selectSheet(0) is for the entries,
    // selectSheet(1) for the days.
    XlsxWriter out({DiaryColumns::entriesTitle(), DiaryColumns::daysTitle()});
    writeEntries(out, diary, progress);
    writeDays(out, diary, progress);
    QByteArray bytes = out.finish();
    // Comes after finish() and gives the full total even when it is no multiple of 2000.
    if (progress)
        progress(diary.rowCount());
    return bytes;
}

} // namespace DiaryWorkbook

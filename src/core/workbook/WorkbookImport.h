#pragma once

#include "XlsxSheet.h"
#include "core/store/Eat.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// Reading food lists from workbooks: the three layouts the program writes, and other sheets whose
// columns A to F hold name, weight and the protein, fat, carbohydrate and kcal amounts of that
// weight. A weight that is a number keeps two decimals (the calorie fit's), one that is a text is
// read only as an integer; the values per 100 g are the amounts scaled to 100 g, then given two
// decimals. Each read returns what it found, or why the file was refused.
namespace Workbook {

// How rows are read; the first row chooses the layout.
enum class ReadMode { List, Plan, Recipe, Cooking };
QString modeName(ReadMode mode);

// What a read found. A refused file has only `error`; a sheet narrower than six columns or
// without rows is read (ok) but not `sheetRead`: it gives nothing, and whoever keeps the last
// read's outputs keeps them as they were.
struct ReadResult {
    QString error; // for the user; empty on success
    bool sheetRead = false;
    ReadMode mode = ReadMode::List; // the layout the first row chose
    QList<Eat> entries;
    QString pickedFileName; // the file's name without extension (readWorkbookFile only)
    QString recipeTitle;
    std::int64_t importedRecipeWeight = 0;
    QString importedRecipeText;
    int namesCut = 0; // names longer than NameCap::longest, read cut: to be told to the user

    bool ok() const { return error.isEmpty(); }
    int count() const { return static_cast<int>(entries.size()); }
};

// The entries of the sheet and what the recipe layout tells.
ReadResult readWorkbook(const XlsxSheet& sheet);
// Decodes the bytes and reads them.
ReadResult readWorkbookBytes(const QByteArray& bytes, const QString& fileName);
// What follows the choice of a file: its bytes are read and decoded, then the sheet is read;
// pickedFileName is the file's name without extension.
ReadResult readWorkbookFile(const QString& path);

// The base catalogue shipped in the resources, for restoring the base products.
inline constexpr char shippedCatalogue[] = ":/assets/xlsx/m1.xlsx";

} // namespace Workbook

#pragma once

#include "XlsxSheet.h"

#include <QByteArray>
#include <QString>

struct AppState;

// Reading food lists from workbooks: the three layouts the program writes, and other sheets whose
// columns A to F hold name, weight and the protein, fat, carbohydrate and kcal amounts of that
// weight. Results go to the shared state: transferEntries, recipeTitle, importedRecipeWeight,
// importedRecipeText (and pickedFileName for a file the user chose).
namespace Workbook {

// How rows are read; the first row chooses the layout.
enum class ReadMode { List, Plan, Recipe, Cooking };
QString modeName(ReadMode mode);

// The entries of the sheet into state.transferEntries; returns their number. A sheet narrower
// than six columns or without rows gives 0 and leaves the state as it was. `firstRowMode` receives
// the layout the first row chose.
int readWorkbook(const XlsxSheet& sheet, AppState& state, ReadMode* firstRowMode = nullptr);

struct ReadResult {
    int count = 0;
    QString error; // for the user; empty on success
    ReadMode mode = ReadMode::List;
    bool ok() const { return error.isEmpty(); }
};

// Decodes the bytes and reads them; a file that cannot be read leaves the state untouched.
ReadResult readWorkbookBytes(const QByteArray& bytes, const QString& fileName, AppState& state);
// What follows the choice of a file: its bytes are read and decoded, then pickedFileName := the
// file's name without extension and the sheet is read.
ReadResult readWorkbookFile(const QString& path, AppState& state);

// The base catalogue shipped in the resources, for restoring the base products.
inline constexpr char shippedCatalogue[] = ":/assets/xlsx/m1.xlsx";

} // namespace Workbook

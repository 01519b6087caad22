#pragma once

#include "ReadControl.h"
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
// read's outputs keeps them as they were. A read stopped through its ReadControl is `cancelled`,
// with a plain `error` ("Чтение файла «…» прервано.") that need not be shown: the user asked for it.
struct ReadResult {
    QString error; // for the user; empty on success
    bool cancelled = false;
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
ReadResult readWorkbookBytes(const QByteArray& bytes, const QString& fileName,
                             const ReadControl& control = {});
// What follows the choice of a file: the file is decoded, read where the reader needs it (never
// held whole), then the sheet is read; pickedFileName is the file's name without extension.
//
// Either read may run on a worker thread, so that the window goes on painting: it touches no state
// of the program (no database, no settings, nothing shared but constant tables) and needs no
// event loop; two reads may run at once on two threads. `control` lets the thread that waits stop
// it and hear how far it is:
//
//     std::stop_source stop;            // kept by the window; its cancel button calls request_stop()
//     std::jthread worker([path, token = stop.get_token(), dialog] {
//         Workbook::ReadControl control{token, [dialog](const Workbook::ReadProgress& p) {
//             QMetaObject::invokeMethod(dialog, [dialog, p] { dialog->setValue(p.fraction * 1000); },
//                                       Qt::QueuedConnection);
//         }};
//         Workbook::ReadResult result = Workbook::readWorkbookFile(path, control);
//         // hand `result` to the interface thread the same way; skip the message if cancelled
//     });
//
// A stop is seen within milliseconds (every few tens of kilobytes unpacked, every few thousand
// rows read); the result is then `cancelled` and holds nothing else.
ReadResult readWorkbookFile(const QString& path, const ReadControl& control = {});

// The base catalogue shipped in the resources, for restoring the base products.
inline constexpr char shippedCatalogue[] = ":/assets/xlsx/m1.xlsx";

} // namespace Workbook

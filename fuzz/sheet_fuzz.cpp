// Sheet and shared-string XML into the parsers and the row rules, past the zip layer. The fast
// reader's results must equal the full parser's, and number cells must read as their texts do (but
// for weights with decimals): a difference stops the run like a crash.

#include "core/workbook/WorkbookError.h"
#include "core/workbook/WorkbookImport.h"
#include "core/workbook/XlsxReader.h"

#include <QByteArray>
#include <QStringList>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const QStringList shared = {QStringLiteral("Список"),
                                       QStringLiteral("Завтрак"),
                                       QStringLiteral("scan"),
                                       QStringLiteral("Рецепт"),
                                       QStringLiteral("Ужин"),
                                       QStringLiteral("Приготовлнние"),
                                       QStringLiteral("Вес готового продукта"),
                                       QStringLiteral("150.5"),
                                       QStringLiteral("-5")};
    const QString file = QStringLiteral("fuzz.xlsx");
    const QString part = QStringLiteral("xl/worksheets/sheet1.xml");

    const std::optional<XlsxSheet> fast = XlsxReader::parseSheetFast(bytes, shared);
    std::optional<XlsxSheet> full;
    try {
        full = XlsxReader::parseSheetFully(bytes, shared, file, part);
    } catch (const WorkbookError&) {
    }
    if (fast && (!full || !(*fast == *full)))
        std::abort();
    if (full) {
        const Workbook::ReadResult fromNumbers = Workbook::readWorkbook(*full);
        // A weight (column B) with decimals is the one number that reads otherwise than its text.
        XlsxSheet texts = *full;
        for (XlsxRow& row : texts.rows) {
            for (XlsxCell& cell : row.cells) {
                const bool fractionalWeight = cell.column == 1 && cell.number != std::trunc(cell.number);
                if (cell.kind == XlsxCell::Kind::Number && !fractionalWeight) {
                    cell.string = cell.text();
                    cell.kind = XlsxCell::Kind::Text;
                }
            }
        }
        const Workbook::ReadResult fromTexts = Workbook::readWorkbook(texts);
        if (fromNumbers.entries != fromTexts.entries ||
            fromNumbers.importedRecipeWeight != fromTexts.importedRecipeWeight)
            std::abort();
    }

    const std::optional<QStringList> fastStrings = XlsxReader::parseSharedStringsFast(bytes);
    std::optional<QStringList> fullStrings;
    try {
        fullStrings = XlsxReader::parseSharedStringsFully(bytes, file, part);
    } catch (const WorkbookError&) {
    }
    if (fastStrings && (!fullStrings || *fastStrings != *fullStrings))
        std::abort();
    return 0;
}

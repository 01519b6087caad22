// Sheet and shared-string XML into the parser and the row rules, past the zip layer.

#include "app/AppState.h"
#include "workbook/WorkbookError.h"
#include "workbook/WorkbookImport.h"
#include "workbook/XlsxReader.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>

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
    try {
        const XlsxSheet sheet = XlsxReader::parseSheet(bytes, shared, QStringLiteral("fuzz.xlsx"));
        AppState state;
        Workbook::readWorkbook(sheet, state);
    } catch (const WorkbookError&) {
    }
    try {
        XlsxReader::parseSharedStrings(bytes, QStringLiteral("fuzz.xlsx"));
    } catch (const WorkbookError&) {
    }
    return 0;
}

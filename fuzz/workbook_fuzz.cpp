// Whole files into the workbook reader: every input is read or refused with a message.

#include "core/workbook/WorkbookImport.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Workbook::readWorkbookBytes(bytes, QStringLiteral("fuzz.xlsx"));
    return 0;
}

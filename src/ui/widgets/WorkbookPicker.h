#pragma once

#include "core/workbook/WorkbookImport.h"

#include <QString>

#include <optional>

class QWidget;

// Choosing a workbook to read: the open-file dialog for one .xlsx file (through FileChooser, so
// tests answer it), then the reader.
namespace WorkbookPicker {

// What came of one choice.
struct Pick {
    enum class Outcome { Cancelled, Refused, Read };
    Outcome outcome = Outcome::Cancelled;
    // Refused: the reader's message in `error`. Read: what the sheet gave, perhaps nothing.
    Workbook::ReadResult read;
};

// Shows the dialog and reads the chosen file; tells nothing.
Pick pick(QWidget* parent, const QString& title = {});

// What every screen does with a pick. A workbook that gave entries is returned (names that had
// to be cut are told). Otherwise nothing is returned, after the refusal is told, or «В Excel нет
// продуктов!» when the choice was cancelled or the sheet gave nothing. If `context` was closed
// or hidden while the dialog was open, nothing is told.
std::optional<Workbook::ReadResult> pickEntries(QWidget* context, const QString& title = {});

} // namespace WorkbookPicker

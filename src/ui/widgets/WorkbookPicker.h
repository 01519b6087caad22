#pragma once

#include "core/workbook/WorkbookImport.h"

#include <QString>

#include <functional>

class QWidget;

// Choosing a workbook to read: the open-file dialog for one .xlsx file (through FileChooser, so
// tests answer it), then the reader, off the interface thread (WorkbookReading).
namespace WorkbookPicker {

// What came of one choice.
struct Pick {
    // Stopped: the user stopped the read with «Отменить».
    enum class Outcome { Cancelled, Refused, Read, Stopped };
    Outcome outcome = Outcome::Cancelled;
    // Refused: the reader's message in `error`. Read: what the sheet gave, perhaps nothing.
    Workbook::ReadResult read;
};

// Shows the dialog and reads the chosen file; `done` gets what came of it here, at once when the
// choice was cancelled, else once the read ended, unless `context` is gone by then. Tells nothing.
void pick(QWidget* context, const QString& title, std::function<void(Pick picked)> done);

// What every screen does with a pick. A workbook that gave entries goes to `entries` (names that
// had to be cut are told). Otherwise `entries` is not called, after the refusal is told, or
// «В Excel нет продуктов!» when the choice was cancelled or the sheet gave nothing; a read the
// user stopped is told nothing. If `context` was closed or hidden meanwhile, nothing is told.
void pickEntries(QWidget* context, std::function<void(Workbook::ReadResult read)> entries,
                 const QString& title = {});

} // namespace WorkbookPicker

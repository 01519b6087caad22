#pragma once

#include "core/workbook/WorkbookImport.h"

#include <QString>

#include <functional>

class QWidget;

// Reading a workbook off the interface thread, so that no file stops the window painting. The read
// runs through BackgroundWork behind a progress dialog over the window, which holds the window's
// input at once but is seen only when the read takes more than a moment; its «Отменить» (or
// Escape) stops the read. What the read gave comes back on the interface thread.
namespace WorkbookReading {

// How long a read runs before its dialog is seen: a small file shows none.
inline constexpr int unseenMs = 300;

using Done = std::function<void(Workbook::ReadResult read)>;

// Reads the file at `path` (a file of the resources too) over the window of `context` and calls
// `done` here with the result: `cancelled` when the user stopped it, even if the reader had
// finished by then. Nothing is called when `context` is gone by then.
void read(QWidget* context, const QString& path, Done done);

// What the worker thread runs on the file: Workbook::readWorkbookFile, unless a test set another
// to hold a read where it wants it. An empty reader is the real one again.
using Reader = std::function<Workbook::ReadResult(const QString& path, const Workbook::ReadControl& control)>;
void setReaderForTests(Reader reader);

} // namespace WorkbookReading

#pragma once

#include <functional>
#include <stop_token>

// What the caller of a workbook read gives it besides the file, so that the read can run on a
// worker thread while the window waits: a way to stop it, and a way to hear how far it is.
namespace Workbook {

struct ReadProgress {
    double fraction = 0; // of the read, 0 to 1; it only grows
    int rowsRead = 0;    // rows of the sheet with values read so far
};

struct ReadControl {
    // Asked while the file is unpacked and its parts and rows are read (every few tens of
    // kilobytes); once stop is requested the read ends within milliseconds, as cancelled.
    std::stop_token stop;
    // Called on the reading thread whenever the fraction has grown by a thousandth or more (so a
    // thousand times a read at most), and once with 1 at the end of a read that is neither refused
    // nor cancelled. It must not throw; to show the figures, hand them to the interface thread (for
    // instance QMetaObject::invokeMethod with Qt::QueuedConnection).
    std::function<void(const ReadProgress&)> progress;
};

} // namespace Workbook

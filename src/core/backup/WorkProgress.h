#pragma once

#include <QtGlobal>

#include <functional>
#include <stdexcept>

// How a long piece of work (a backup, a restore, an export) tells how far it came, and learns that it is to
// stop. Both are called on the work's own thread and may be empty: the command line waits without
// either.
struct WorkProgress {
    enum class Stage {
        CheckingFile,   // the chosen copy's tables, one at a time
        CopyingRows,    // its rows into the new database
        CheckingValues, // the values of the new database, a table at a time
        Indexing,       // the new database's indexes, made once its rows are in
        KeepingCurrent, // the current database copied beside it, pages
        Replacing,      // the new database's pages into the current file
        CopyingPages,   // a backup's pages
        CheckingCopy,   // a backup's check
        WaitingForLock, // another program holds the database; the step before goes on after it
        WritingRows,    // an export's rows into its files
        ReadingSheet,   // a workbook's read, in thousandths of it
    };

    std::function<void(Stage stage, qint64 done, qint64 total)> told;
    std::function<bool()> cancelled;

    void tell(Stage stage, qint64 done, qint64 total) const {
        if (told)
            told(stage, done, total);
    }
    bool stopAsked() const { return cancelled && cancelled(); }
};

// Thrown when the work stopped because it was asked to: what it had begun is undone.
class WorkCancelled : public std::runtime_error {
public:
    WorkCancelled() : std::runtime_error("cancelled") {}
};

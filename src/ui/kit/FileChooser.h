#pragma once

#include <QString>

class QWidget;

// Where the user picks a file: the desktop's file dialogs, or in tests a stand-in that answers
// at once, so that no test ever waits on a real dialog.
class FileChooser {
public:
    virtual ~FileChooser() = default;

    // The file to write; empty when cancelled.
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& suggestedPath,
                             const QString& filter) = 0;
    // The file to read; empty when cancelled.
    virtual QString openFile(QWidget* parent, const QString& title, const QString& folder,
                             const QString& filter) = 0;
    // A folder; empty when cancelled.
    virtual QString chooseFolder(QWidget* parent, const QString& title, const QString& folder);

    // The desktop's dialogs unless another chooser was set.
    static FileChooser& current();
    // Null: the desktop's dialogs again. The chooser is not owned. Returns the one set before
    // (null: the desktop's), for a chooser that stands in for it a while.
    static FileChooser* setCurrent(FileChooser* chooser);
};

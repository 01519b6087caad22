/*
 * Routes file picking through a replaceable chooser: current() gives the one set by setCurrent(),
 * or else a desktop chooser made on first use and kept until the program ends.
 */
#include "FileChooser.h"

#include <QFileDialog>

#include <utility>

namespace {

class DesktopFileChooser final : public FileChooser {
public:
    QString saveFile(QWidget* parent, const QString& title, const QString& suggestedPath,
                     const QString& filter) override {
        return QFileDialog::getSaveFileName(parent, title, suggestedPath, filter);
    }
    QString openFile(QWidget* parent, const QString& title, const QString& folder,
                     const QString& filter) override {
        return QFileDialog::getOpenFileName(parent, title, folder, filter);
    }
};

FileChooser* chosen = nullptr;

} // namespace

// Not pure, unlike the other two: a chooser that doesn't override it still opens the desktop's
// folder dialog.
QString FileChooser::chooseFolder(QWidget* parent, const QString& title, const QString& folder) {
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

FileChooser& FileChooser::current() {
    static DesktopFileChooser desktop;
    return chosen ? *chosen : desktop;
}

FileChooser* FileChooser::setCurrent(FileChooser* chooser) {
    return std::exchange(chosen, chooser);
}

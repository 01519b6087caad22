#pragma once

#include "ui/kit/ModalOverlay.h"

class AppSession;
class BackupCopyList;
class QCheckBox;
class QLabel;
class QPushButton;

// «Автоматические копии…» of the side menu: copies on or off, the folder they go to (another one
// chosen, for instance one a sync program carries to a second computer, or opened in the file
// manager) and the copies it holds. Each change is kept at once.
class AutoBackupDialog final : public ModalOverlay {
    Q_OBJECT
public:
    AutoBackupDialog(QWidget* context, AppSession& session);
    static AutoBackupDialog* open(QWidget* context, AppSession& session);

    QCheckBox* enabledBox() const { return m_enabled; }
    QLabel* folderLabel() const { return m_folder; }
    QPushButton* chooseFolderButton() const { return m_choose; }
    QPushButton* openFolderButton() const { return m_open; }
    BackupCopyList* list() const { return m_list; }

protected:
    void outsideTapped() override { close(); }

private:
    void showFolder();
    void chooseFolder();
    void openFolder();

    AppSession& m_session;
    QCheckBox* m_enabled = nullptr;
    QLabel* m_folder = nullptr;
    QPushButton* m_choose = nullptr;
    QPushButton* m_open = nullptr;
    BackupCopyList* m_list = nullptr;
};

#pragma once

#include "core/backup/AutoBackupCopies.h"
#include "ui/kit/ModalOverlay.h"

#include <functional>

class BackupCopyList;
class QPushButton;

// «Восстановить из копии» when there are automatic copies: they are listed, newest first, with
// what each holds, and a tap on one restores from it; «Другой файл…» picks any file instead.
class RestoreChoiceDialog final : public ModalOverlay {
    Q_OBJECT
public:
    RestoreChoiceDialog(QWidget* context, const QList<AutoBackupCopies::Copy>& copies,
                        std::function<void(const QString& path)> chosen, std::function<void()> otherFile);
    static RestoreChoiceDialog* open(QWidget* context, const QList<AutoBackupCopies::Copy>& copies,
                                     std::function<void(const QString& path)> chosen,
                                     std::function<void()> otherFile);

    BackupCopyList* list() const { return m_list; }
    QPushButton* otherFileButton() const { return m_otherFile; }

protected:
    void outsideTapped() override { close(); }

private:
    BackupCopyList* m_list = nullptr;
    QPushButton* m_otherFile = nullptr;
};

#pragma once

#include "core/backup/AutoBackupCopies.h"
#include "core/backup/BackupSummary.h"

#include <QList>
#include <QWidget>

#include <memory>

class BackgroundWork;
class QLabel;
class QVBoxLayout;

// The automatic copies of a folder, newest first: when each was made and what it holds. What
// they hold is read from the copies on a thread of their own once they are shown; a row says «…»
// until then. A list of copies to choose from emits chosen() on a tap, Space or Enter.
class BackupCopyList final : public QWidget {
    Q_OBJECT
public:
    explicit BackupCopyList(bool choosable, QWidget* parent = nullptr);
    // Stops the reading and waits for it.
    ~BackupCopyList() override;
    BackupCopyList(const BackupCopyList&) = delete;
    BackupCopyList& operator=(const BackupCopyList&) = delete;

    void setCopies(const QList<AutoBackupCopies::Copy>& copies);
    int count() const { return int(m_copies.size()); }
    // «12 января 2027, 09:14 — 214 дней с записями, …», as a screen reader reads the row.
    QString rowText(int row) const;
    QWidget* row(int index) const { return m_rows.value(index); }
    bool isReading() const;

signals:
    void chosen(const QString& path);
    // What the copies hold is shown.
    void contentsShown();

private:
    void readContents();
    void contentsRead();
    void showRow(int index);

    bool m_choosable;
    QList<AutoBackupCopies::Copy> m_copies;
    QList<BackupSummary::Contents> m_contents; // empty until read
    QList<QWidget*> m_rows;
    QList<QLabel*> m_summaries;
    QVBoxLayout* m_layout = nullptr;
    QLabel* m_none = nullptr;
    BackgroundWork* m_work = nullptr;
    std::shared_ptr<QList<BackupSummary::Contents>> m_reading;
    bool m_readAgain = false;
};

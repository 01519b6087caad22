/*
 * Shows one row per copy at once and fills in what the copies hold later, from a background
 * reading. setCopies() builds the rows and calls readContents(), whose job collects into a list of
 * its own; contentsRead() takes that list over when the work finishes, and showRow() writes it
 * into the labels. m_copies, m_rows and m_summaries run in parallel by index, while m_contents is
 * either empty or as long as they are. There is a single worker, so a change during a reading
 * cancels it and starts another after it ends.
 */
#include "BackupCopyList.h"

#include "ui/kit/Tappable.h"
#include "ui/kit/Theme.h"
#include "ui/kit/WrappingLabel.h"
#include "ui/state/BackgroundWork.h"

#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The computer is named only for a copy not marked as own, so copies from several machines in one
// folder can be told apart.
QString madeWords(const AutoBackupCopies::Copy& copy) {
    QString words = BackupSummary::madeText(copy.made);
    if (!copy.own)
        words += QStringLiteral(", компьютер ") + copy.computer;
    return words;
}

} // namespace

BackupCopyList::BackupCopyList(bool choosable, QWidget* parent) : QWidget(parent), m_choosable(choosable) {
    setObjectName(QStringLiteral("backupCopyList"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    m_none = new QLabel(QStringLiteral("Копий пока нет."), this);
    m_none->setObjectName(QStringLiteral("noBackupCopies"));
    m_none->setFont(Theme::font(15));
    m_none->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::secondaryText.name()));
    m_none->setContentsMargins(16, 6, 16, 6);
    m_layout->addWidget(m_none);
    m_work = new BackgroundWork(this);
    connect(m_work, &BackgroundWork::finished, this, &BackupCopyList::contentsRead);
}

BackupCopyList::~BackupCopyList() {
    // Deleted here and not left to QWidget, which deletes its children only after this class's
    // members are gone: contentsRead() must not run on destroyed lists.
    delete m_work;
}

bool BackupCopyList::isReading() const {
    return m_work->isRunning();
}

void BackupCopyList::setCopies(const QList<AutoBackupCopies::Copy>& copies) {
    // Deleting a row also takes it out of the layout and deletes its labels, so the pointers in
    // m_summaries are cleared along with m_rows.
    for (QWidget* row : std::as_const(m_rows))
        delete row;
    m_rows.clear();
    m_summaries.clear();
    m_copies = copies;
    // Emptied before the rows are built, or showRow() would put the old contents, matched by index
    // alone, under the new copies.
    m_contents.clear();
    m_none->setVisible(m_copies.isEmpty());
    for (int i = 0; i < m_copies.size(); ++i) {
        QWidget* row = m_choosable ? new Tappable(this) : new QWidget(this);
        row->setObjectName(QStringLiteral("backupCopy"));
        if (m_choosable) {
            // The selector matches the class name Tappable, so renaming that class would silently
            // lose the highlight.
            row->setStyleSheet(QStringLiteral("Tappable { border-radius: 6px; }"
                                              "Tappable:hover, Tappable:focus { background: %1; }")
                                   .arg(Theme::highlight.name()));
            // Captured by value: the row emits the path it was built with, without looking into
            // m_copies by index.
            const QString path = m_copies[i].path;
            connect(static_cast<Tappable*>(row), &Tappable::tapped, this,
                    [this, path] { emit chosen(path); });
        }
        auto* lines = new QVBoxLayout(row);
        lines->setContentsMargins(16, 6, 16, 6);
        lines->setSpacing(1);
        auto* made = new QLabel(madeWords(m_copies[i]), row);
        made->setFont(Theme::font(16, QFont::Medium));
        lines->addWidget(made);
        auto* summary = new WrappingLabel(QStringLiteral("…"), row);
        summary->setObjectName(QStringLiteral("backupCopySummary"));
        summary->setFont(Theme::font(14));
        summary->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::secondaryText.name()));
        lines->addWidget(summary);
        m_layout->addWidget(row);
        m_rows << row;
        m_summaries << summary;
        // Needs the row and its summary already appended. With no contents yet it leaves «…» and
        // sets only the accessible name.
        showRow(i);
    }
    readContents();
}

QString BackupCopyList::rowText(int row) const {
    if (row < 0 || row >= m_copies.size())
        return QString();
    return madeWords(m_copies[row]) + QStringLiteral(" — ") + m_summaries[row]->text();
}

void BackupCopyList::showRow(int index) {
    if (index < m_contents.size())
        m_summaries[index]->setText(BackupSummary::contentsText(m_contents[index]));
    // Set after the summary's text, because rowText() reads it back from the label.
    m_rows[index]->setAccessibleName(rowText(index));
}

void BackupCopyList::readContents() {
    if (m_work->isRunning()) {
        // The copies changed while the earlier ones were read: these are read once that ends.
        m_readAgain = true;
        // The cancelled job still ends in contentsRead(), which sees m_readAgain and calls back
        // here for the current copies.
        m_work->cancel();
        return;
    }
    if (m_copies.isEmpty())
        return;
    QStringList paths;
    for (const AutoBackupCopies::Copy& copy : std::as_const(m_copies))
        paths << copy.path;
    // The job shares ownership of this list and has its own copy of the paths, so the thread
    // touches no member of the widget. The list is read here only once the work has finished.
    m_reading = std::make_shared<QList<BackupSummary::Contents>>();
    m_work->start([paths, read = m_reading](const WorkProgress& work) {
        for (const QString& path : paths) {
            // Asked between files, so a stop leaves a shorter list: stopped after 2 of 5, it holds
            // 2 entries.
            if (work.stopAsked())
                return;
            read->append(BackupSummary::read(path));
            work.tell(WorkProgress::Stage::CheckingFile, read->size(), paths.size());
        }
    });
}

void BackupCopyList::contentsRead() {
    const std::shared_ptr<QList<BackupSummary::Contents>> read = std::exchange(m_reading, nullptr);
    // The flag is reset before the new reading, so one change causes one more reading. The result
    // just taken belongs to the earlier copies and is dropped, even if complete.
    if (std::exchange(m_readAgain, false)) {
        readContents();
        return;
    }
    // A stopped reading falls short, say 2 entries for 5 copies, and is not shown: the rows keep
    // «…» and contentsShown() is not emitted.
    if (!read || read->size() != m_copies.size())
        return;
    m_contents = *read;
    for (int i = 0; i < m_copies.size(); ++i)
        showRow(i);
    emit contentsShown();
}

#include "BackupActions.h"

#include "core/backup/BackupFileCheck.h"
#include "core/backup/DatabaseBackup.h"
#include "core/backup/DatabaseRestore.h"
#include "core/store/DatabaseError.h"
#include "core/store/TableChanges.h"
#include "ui/kit/FileChooser.h"
#include "ui/kit/ProgressDialog.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/kit/StatusMessages.h"
#include "ui/state/AppSession.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <climits>

namespace BackupActions {

namespace {

const QString databaseFilter = QStringLiteral("База данных (*.db);;Все файлы (*)");

// The wait cursor while the database is copied: a large diary takes a moment.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// A restore into the open database tells its change like any write. One that replaced a file
// nobody could open tells it here, once the file is open: every page reads its data again.
void tellReplacedFile(AppSession& session) {
    if (session.database.isOpen())
        return;
    try {
        TableChanges& changes = session.database.connection().changes();
        changes.markAll();
        changes.flush();
    } catch (const std::exception&) {
        // The pages show what they can; the restored file passed its checks.
    }
}

} // namespace

void backupDatabase(QWidget* context, AppSession& session) {
    const QString path = FileChooser::current().saveFile(context, QStringLiteral("Резервная копия"),
                                                         DatabaseBackup::defaultPath(), databaseFilter);
    if (path.isEmpty())
        return;
    BackupResult result;
    try {
        BusyCursor busy;
        result = DatabaseBackup::write(session.database.connection(), path);
    } catch (const DatabaseError& error) {
        result.message = error.message();
    }
    showStatusMessage(context, result.message);
}

void restoreDatabase(QWidget* context, AppSession& session) {
    const QString path = FileChooser::current().openFile(context, QStringLiteral("Восстановить из копии"),
                                                         DatabaseBackup::defaultFolder(), databaseFilter);
    if (path.isEmpty())
        return;
    // A file that cannot serve is refused before the question.
    QString problem;
    {
        BusyCursor busy;
        problem = BackupFileCheck::problem(path, session.database.path());
    }
    if (!problem.isEmpty()) {
        showStatusMessage(context, QStringLiteral("Не удалось восстановить из копии:\n") + problem);
        return;
    }
    QPointer<QWidget> guard(context);
    QuestionDialog::ask(context, QStringLiteral("Восстановить из копии"),
                        QStringLiteral("Заменить все данные программы данными из файла\n%1?\n\n"
                                       "Текущая база будет сохранена рядом под именем с датой.")
                            .arg(QFileInfo(path).fileName()),
                        [guard, &session, path](bool yes) {
                            if (yes && guard)
                                restoreConfirmed(guard, session, path);
                        });
}

void restoreConfirmed(QWidget* context, AppSession& session, const QString& backupPath) {
    BackupResult result;
    {
        BusyCursor busy;
        // The rows are counted first: the progress shows once their number is known.
        QPointer<ProgressDialog> progress;
        result = DatabaseRestore::restore(
            session.database, backupPath, QDateTime::currentDateTime(), [&](qint64 done, qint64 total) {
                if (!progress && total > 0)
                    progress = ProgressDialog::start(context, QStringLiteral("Восстановление из копии"),
                                                     int(std::min<qint64>(total, INT_MAX)));
                if (progress)
                    progress->setDone(int(std::min<qint64>(done, INT_MAX)));
            });
        if (progress)
            progress->close();
    }
    if (result.ok)
        tellReplacedFile(session);
    showStatusMessage(context, result.message);
}

} // namespace BackupActions

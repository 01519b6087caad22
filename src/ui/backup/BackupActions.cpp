#include "BackupActions.h"

#include "RestoreChoiceDialog.h"
#include "core/backup/AutoBackupCopies.h"
#include "core/backup/DatabaseBackup.h"
#include "core/backup/DatabaseRestore.h"
#include "core/store/DatabaseError.h"
#include "core/store/TableChanges.h"
#include "ui/kit/FileChooser.h"
#include "ui/kit/ProgressDialog.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/kit/StatusMessages.h"
#include "ui/state/AppSession.h"
#include "ui/state/BackgroundWork.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <climits>

namespace BackupActions {

namespace {

const QString databaseFilter = QStringLiteral("База данных (*.db);;Все файлы (*)");

QString stepWords(WorkProgress::Stage stage) {
    switch (stage) {
    case WorkProgress::Stage::CheckingFile:
        return QStringLiteral("Проверка файла");
    case WorkProgress::Stage::CopyingRows:
        return QStringLiteral("Чтение строк копии");
    case WorkProgress::Stage::CheckingValues:
        return QStringLiteral("Проверка значений");
    case WorkProgress::Stage::Indexing:
        return QStringLiteral("Упорядочивание");
    case WorkProgress::Stage::KeepingCurrent:
        return QStringLiteral("Сохранение текущей базы данных");
    case WorkProgress::Stage::Replacing:
        return QStringLiteral("Замена базы данных");
    case WorkProgress::Stage::CopyingPages:
        return QStringLiteral("Копирование базы данных");
    case WorkProgress::Stage::CheckingCopy:
        return QStringLiteral("Проверка копии");
    case WorkProgress::Stage::WaitingForLock:
        return QStringLiteral("Ожидание: база данных занята другой программой");
    case WorkProgress::Stage::WritingRows:
        return QStringLiteral("Запись строк");
    case WorkProgress::Stage::ReadingSheet:
        return QStringLiteral("Чтение книги Excel");
    }
    return QString();
}

int clamped(qint64 n) {
    return int(std::clamp<qint64>(n, 0, INT_MAX));
}

// Runs `job` on a thread of its own behind a progress dialog over `context` that follows its
// steps and asks it to stop on «Отменить». `done` is called here once the job returned and the
// dialog is closed.
void runWithProgress(QWidget* context, const QString& title, BackgroundWork::Job job,
                     std::function<void()> done) {
    auto* dialog = new ProgressDialog(context, title, 0);
    // Owned by the window, not the dialog: the thread is waited for even if the window goes.
    auto* work = new BackgroundWork(dialog->parentWidget());
    auto stage = std::make_shared<int>(-1);
    QObject::connect(work, &BackgroundWork::progressed, dialog,
                     [dialog, stage](WorkProgress::Stage now, qint64 count, qint64 total) {
                         if (int(now) != *stage) {
                             *stage = int(now);
                             dialog->setStep(stepWords(now), clamped(total),
                                             now == WorkProgress::Stage::CopyingRows);
                         }
                         dialog->showDone(clamped(count));
                     });
    QObject::connect(work, &BackgroundWork::finished, work,
                     [dialog = QPointer<ProgressDialog>(dialog), work, done = std::move(done)] {
                         if (dialog)
                             dialog->close();
                         work->deleteLater();
                         done();
                     });
    dialog->setCancel([work] { work->cancel(); });
    dialog->open();
    work->start(std::move(job));
}

// A restore tells the open connection, here on its own thread, that its file was replaced: every
// page reads its data again, and the steps of the history are forgotten. One that replaced a file
// nobody could open tells it once the file is open.
void tellReplaced(AppSession& session) {
    // No step is taken back over a restored file: the kept copy is the way back.
    session.history.clear();
    try {
        if (session.database.isOpen()) {
            session.database.connection().contentReplaced();
            return;
        }
        TableChanges& changes = session.database.connection().changes();
        changes.markAll();
        changes.flush();
    } catch (const std::exception&) {
        // The pages show what they can; the restored file passed its checks.
    }
}

// A copy an action waits for that could not be made (not one that was stopped).
bool notMade(const AutoBackup::Made& made) {
    return made.outcome == AutoBackup::Made::Outcome::NoRoom ||
           made.outcome == AutoBackup::Made::Outcome::Failed;
}

// The action goes on without its copy only when the user says so: what it changes could not be
// taken back from a copy.
void askWithoutCopy(const QPointer<QWidget>& context, const AutoBackup::Made& made,
                    std::function<void()> goOn) {
    if (!context)
        return;
    QuestionDialog::ask(context, QStringLiteral("Резервная копия"),
                        made.message + QStringLiteral("\n\nПродолжить без копии?"),
                        [goOn = std::move(goOn)](bool yes) {
                            if (yes)
                                goOn();
                        });
}

} // namespace

void backupDatabase(QWidget* context, AppSession& session) {
    const QString path = FileChooser::current().saveFile(context, QStringLiteral("Резервная копия"),
                                                         DatabaseBackup::defaultPath(), databaseFilter);
    if (path.isEmpty())
        return;
    try {
        // Made from the shipped one if there is none yet; the copy is read by a connection of its own.
        session.database.connection();
    } catch (const DatabaseError& error) {
        showStatusMessage(context, error.message());
        return;
    }
    const QString source = session.database.path();
    auto result = std::make_shared<BackupResult>();
    QPointer<QWidget> guard(context);
    runWithProgress(
        context, QStringLiteral("Резервная копия"),
        [source, path, result](const WorkProgress& work) {
            *result = DatabaseBackup::write(source, path, work);
        },
        [guard, result] {
            if (guard)
                showStatusMessage(guard, result->message);
        });
}

void restoreDatabase(QWidget* context, AppSession& session) {
    const QList<AutoBackupCopies::Copy> copies = AutoBackupCopies::list(session.autoBackups.folder());
    QPointer<QWidget> guard(context);
    auto otherFile = [guard, &session] {
        if (!guard)
            return;
        const QString path = FileChooser::current().openFile(guard, QStringLiteral("Восстановить из копии"),
                                                             DatabaseBackup::defaultFolder(), databaseFilter);
        if (!path.isEmpty())
            restoreFrom(guard, session, path);
    };
    if (copies.isEmpty()) {
        otherFile();
        return;
    }
    RestoreChoiceDialog::open(
        context, copies,
        [guard, &session](const QString& path) {
            if (guard)
                restoreFrom(guard, session, path);
        },
        otherFile);
}

void restoreFrom(QWidget* context, AppSession& session, const QString& path) {
    // The file is checked and its rows taken before the question: one that cannot serve is refused
    // first, and a yes has only the replacing left to wait for.
    const DatabaseRestore::Target target = DatabaseRestore::Target::of(session.database);
    auto checked = std::make_shared<DatabaseRestore::Checked>();
    QPointer<QWidget> guard(context);
    runWithProgress(
        context, QStringLiteral("Проверка копии"),
        [target, path, checked](const WorkProgress& work) {
            *checked = DatabaseRestore::prepare(target, path, work);
        },
        [guard, &session, path, checked] {
            if (!guard)
                return;
            if (!checked->prepared) {
                showStatusMessage(guard, checked->result.message);
                return;
            }
            std::shared_ptr<DatabaseRestore::Prepared> prepared = std::move(checked->prepared);
            QuestionDialog::ask(guard, QStringLiteral("Восстановить из копии"),
                                QStringLiteral("Заменить все данные программы данными из файла\n%1?\n\n"
                                               "Текущая база будет сохранена рядом под именем с датой.")
                                    .arg(QFileInfo(path).fileName()),
                                [guard, &session, prepared](bool yes) {
                                    if (yes && guard)
                                        restoreConfirmed(guard, session, prepared);
                                });
        });
}

void restoreConfirmed(QWidget* context, AppSession& session,
                      std::shared_ptr<DatabaseRestore::Prepared> prepared, bool copyFirst) {
    auto result = std::make_shared<BackupResult>();
    QPointer<QWidget> guard(context);
    const QDateTime now = QDateTime::currentDateTime();
    // The automatic copy of what is about to be replaced, in the same work: one wait, one dialog.
    const std::optional<AutoBackups::Request> copy =
        copyFirst ? session.autoBackups.request(now) : std::optional<AutoBackups::Request>();
    auto made = std::make_shared<AutoBackup::Made>();
    made->outcome = AutoBackup::Made::Outcome::NotDue;
    runWithProgress(
        context, QStringLiteral("Восстановление из копии"),
        [prepared, result, now, copy, made](const WorkProgress& work) {
            if (copy) {
                *made = copy->make(work);
                if (made->outcome == AutoBackup::Made::Outcome::Cancelled) {
                    *result = DatabaseRestore::cancelled(prepared->backupPath());
                    return;
                }
                if (made->outcome != AutoBackup::Made::Outcome::Made)
                    return; // asked about below
            }
            *result = DatabaseRestore::apply(*prepared, now, work);
        },
        [guard, &session, prepared, result, made] {
            session.autoBackups.tellCopied(*made);
            if (notMade(*made)) {
                askWithoutCopy(guard, *made, [guard, &session, prepared] {
                    if (guard)
                        restoreConfirmed(guard, session, prepared, false);
                });
                return;
            }
            if (result->ok)
                tellReplaced(session);
            if (guard)
                showStatusMessage(guard, result->message);
        });
}

void copyFirst(QWidget* context, AppSession& session, std::function<void()> then) {
    const std::optional<AutoBackups::Request> copy = session.autoBackups.request();
    if (!copy) {
        then();
        return;
    }
    auto made = std::make_shared<AutoBackup::Made>();
    QPointer<QWidget> guard(context);
    runWithProgress(
        context, QStringLiteral("Резервная копия"),
        [copy, made](const WorkProgress& work) { *made = copy->make(work); },
        [guard, &session, made, then = std::move(then)] {
            session.autoBackups.tellCopied(*made);
            if (!guard)
                return;
            if (made->outcome == AutoBackup::Made::Outcome::Cancelled)
                showStatusMessage(guard, QStringLiteral("Отменено: ничего не изменено."));
            else if (notMade(*made))
                askWithoutCopy(guard, *made, then);
            else
                then();
        });
}

} // namespace BackupActions

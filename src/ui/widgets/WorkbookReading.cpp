#include "WorkbookReading.h"

#include "ui/kit/ProgressDialog.h"
#include "ui/state/BackgroundWork.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <stop_token>
#include <utility>

namespace WorkbookReading {

namespace {

// The bar counts thousandths of the read, as the reader tells them.
constexpr int readSteps = 1000;

Reader& testReader() {
    static Reader reader;
    return reader;
}

Workbook::ReadResult stoppedRead(const QString& fileName) {
    Workbook::ReadResult stopped;
    stopped.cancelled = true;
    stopped.error = QStringLiteral("Чтение файла «%1» прервано.").arg(fileName);
    return stopped;
}

} // namespace

void setReaderForTests(Reader reader) {
    testReader() = std::move(reader);
}

void read(QWidget* context, const QString& path, Done done) {
    const QString fileName = QFileInfo(path).fileName();
    auto* dialog = new ProgressDialog(context, QStringLiteral("Чтение книги Excel"), 0);
    dialog->setStep(fileName, readSteps, false);
    // Owned by the window, not the dialog: the thread is waited for even if the window goes.
    auto* work = new BackgroundWork(dialog->parentWidget());
    // The reader's own stop, seen within milliseconds; the button asks it directly.
    std::stop_source stop;
    auto result = std::make_shared<Workbook::ReadResult>();

    QObject::connect(work, &BackgroundWork::progressed, dialog,
                     [dialog](WorkProgress::Stage, qint64 thousandths, qint64) {
                         dialog->showDone(static_cast<int>(thousandths));
                     });
    QObject::connect(work, &BackgroundWork::finished, work,
                     [guard = QPointer<QWidget>(context), dialog = QPointer<ProgressDialog>(dialog), work,
                      stop, result, fileName, done = std::move(done)] {
                         if (dialog)
                             dialog->close();
                         work->deleteLater();
                         if (!guard)
                             return;
                         // A stop asked after the reader's last look: the user still said no.
                         done(stop.stop_requested() ? stoppedRead(fileName) : std::move(*result));
                     });
    dialog->setCancel([work, stop]() mutable {
        stop.request_stop();
        work->cancel();
    });
    dialog->openUnseenFor(unseenMs);

    const Reader reader = testReader() ? testReader() : Reader(&Workbook::readWorkbookFile);
    work->start([path, reader, stop, result](const WorkProgress& progress) mutable {
        const Workbook::ReadControl control{
            stop.get_token(), [&progress, &stop](const Workbook::ReadProgress& reported) {
                // A window that goes asks its work to stop through BackgroundWork alone.
                if (progress.stopAsked())
                    stop.request_stop();
                progress.tell(WorkProgress::Stage::ReadingSheet,
                              static_cast<qint64>(reported.fraction * readSteps), readSteps);
            }};
        *result = reader(path, control);
    });
}

} // namespace WorkbookReading

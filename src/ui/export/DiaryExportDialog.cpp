/*
 * Exports a chosen range of diary days as an Excel workbook or CSV, with the writing done in the
 * background. The constructor starts from the days that have entries, and each later change of the
 * range goes through showRange(), which keeps the days in order and counts the entries again.
 * save() checks that there is something to write, gets a path and asks about files that would be
 * replaced; write() then reads the rows and starts the work, and written() reports the outcome.
 * The database is read on the window's side, while the work shares just the finished extract and a
 * result object with it.
 */
#include "DiaryExportDialog.h"

#include "core/app/DayArithmetic.h"
#include "core/diary/DiaryExtract.h"
#include "ui/kit/DatePickerDialog.h"
#include "ui/kit/DialogButtons.h"
#include "ui/kit/FileChooser.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/Icons.h"
#include "ui/kit/ProgressDialog.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/kit/StatusMessages.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"
#include "ui/state/BackgroundWork.h"
#include "ui/widgets/WorkbookExport.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTimeZone>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <tuple>

namespace {

const QString exportTitle = QStringLiteral("Экспорт дневника");

// Today and a picked date both become day numbers here, so they are reckoned in the same time
// zone.
std::int64_t exportDayOf(QDate date) {
    return DayArithmetic::dayNumber(date, QTimeZone::systemTimeZone());
}

// "06 июля 2025": a range of a diary's years needs its years.
QString exportDayText(std::int64_t day) {
    // The locale is named, so the month is written in Russian whatever the system's language is.
    return QLocale(QLocale::Russian)
        .toString(DayArithmetic::calendarDate(day), QStringLiteral("dd MMMM yyyy"));
}

QPushButton* exportPill(const QString& text, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Theme::font(15));
    button->setMinimumHeight(34);
    // The radius of 17 is half the minimum height of 34, which rounds the ends into half circles.
    // The checked state uses %3 twice, and one argument fills both places.
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 17px; padding: 4px 12px; "
                       "background: transparent; color: %2; }"
                       "QPushButton:checked { background: %3; color: #000000; border-color: %3; }"
                       "QPushButton:focus { border-color: %4; }")
            .arg(Theme::divider.name(), Theme::text.name(), Theme::lightBlue.name(), Theme::amber.name()));
    return button;
}

// Where the file dialog starts: Documents, made when missing (a dialog offered a folder that
// does not exist opens the working directory instead); the home folder without Documents.
QString exportFolder() {
    QString folder = WorkbookExport::documentsFolder();
    if (folder.isEmpty())
        folder = QDir::homePath();
    QDir().mkpath(folder);
    return folder;
}

QString exportFilter(DiaryExport::Format format) {
    return format == DiaryExport::Format::Xlsx ? QStringLiteral("Книга Excel (*.xlsx)")
                                               : QStringLiteral("Файлы CSV (*.csv)");
}

// The question about files of the export that are there already and were not picked.
QString replaceQuestion(const QStringList& paths) {
    // The folder of the first path stands for the whole question. The list must not be empty;
    // save() asks only when it has found at least one file.
    const QString folder = QFileInfo(paths.first()).dir().dirName();
    if (paths.size() == 1)
        return QStringLiteral("В папке «%1» уже есть файл\n«%2».\nЗаменить его?")
            .arg(folder, QFileInfo(paths.first()).fileName());
    return QStringLiteral("В папке «%1» уже есть файлы\n«%2»\nи «%3».\nЗаменить их?")
        .arg(folder, QFileInfo(paths.at(0)).fileName(), QFileInfo(paths.at(1)).fileName());
}

int exportCount(qint64 rows) {
    // The progress dialog counts in int, so a larger number stops at the limit: 3000000000 rows
    // become 2147483647, where a bare cast would not keep the value.
    return static_cast<int>(std::clamp<qint64>(rows, 0, INT_MAX));
}

} // namespace

DiaryExportDialog::DiaryExportDialog(QWidget* context, AppSession& session, std::function<QDate()> today)
    : ModalOverlay(context, 380), m_session(session) {
    setObjectName(QStringLiteral("diaryExportDialog"));
    setAccessibleName(exportTitle);
    QToolButton* close = addHeader(exportTitle, 18, 50);
    connect(close, &QToolButton::clicked, this, &ModalOverlay::close);
    addDivider();
    cardLayout()->addWidget(buildRangeRows());
    cardLayout()->addWidget(buildFormatRow());

    m_summary = new QLabel(card());
    m_summary->setObjectName(QStringLiteral("diaryExportSummary"));
    m_summary->setFont(Theme::font(14));
    m_summary->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::secondaryText.name()));
    m_summary->setAlignment(Qt::AlignCenter);
    m_summary->setWordWrap(true);
    m_summary->setContentsMargins(16, 4, 16, 4);
    cardLayout()->addWidget(m_summary);

    m_save = DialogButtons::saveButton(QStringLiteral("Сохранить…"), card());
    m_save->setObjectName(QStringLiteral("diaryExportSave"));
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, &DiaryExportDialog::save);
    cardLayout()->addSpacing(6);
    cardLayout()->addWidget(m_save, 0, Qt::AlignHCenter);
    cardLayout()->addSpacing(12);

    const std::int64_t now = exportDayOf(today());
    // Stays empty when the read fails, and the range then falls back to today alone, so the dialog
    // opens with a usable range either way.
    std::optional<DayRange> withEntries;
    guarded(this, [&] { withEntries = DiaryExtract::entryDays(m_session.database.connection()); });
    const DayRange range = withEntries.value_or(DayRange{now, now});
    // A diary begun before the calendar's usual first day can still be exported whole.
    m_firstPickable = std::min(QDate(2015, 1, 1), DayArithmetic::calendarDate(range.first));
    // In the same way, entries later than 1 January 2101 move the upper limit out to the last of
    // them.
    m_lastPickable = std::max(QDate(2101, 1, 1), DayArithmetic::calendarDate(range.last));
    // Comes last, because it writes to the two day buttons and the summary label, which must exist
    // by now.
    showRange(range.first, range.last);
}

DiaryExportDialog* DiaryExportDialog::open(QWidget* context, AppSession& session) {
    auto* dialog = new DiaryExportDialog(context, session);
    dialog->ModalOverlay::open();
    dialog->m_firstButton->setFocus();
    return dialog;
}

QWidget* DiaryExportDialog::buildRangeRows() {
    auto* fields = new QWidget(card());
    auto* form = new QFormLayout(fields);
    form->setContentsMargins(16, 10, 16, 4);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    for (const bool first : {true, false}) {
        // Created without text; showRange() fills in the date at the end of the constructor and
        // after each pick.
        QPushButton* button = exportPill(
            QString(), first ? QStringLiteral("diaryExportFirstDay") : QStringLiteral("diaryExportLastDay"),
            fields);
        button->setIcon(Icons::icon(Icons::Calendar, Theme::text, 18));
        connect(button, &QPushButton::clicked, this, [this, first] { pickDay(first); });
        auto* label =
            new QLabel(first ? QStringLiteral("Первый день:") : QStringLiteral("Последний день:"), fields);
        label->setFont(Theme::font(15));
        // Set by hand, as addRow() makes the field a buddy only for a label it creates itself from
        // a string.
        label->setBuddy(button);
        form->addRow(label, button);
        (first ? m_firstButton : m_lastButton) = button;
    }
    return fields;
}

QWidget* DiaryExportDialog::buildFormatRow() {
    auto* box = new QWidget(card());
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(16, 6, 16, 4);
    row->setSpacing(8);
    auto* label = new QLabel(QStringLiteral("Формат:"), box);
    label->setFont(Theme::font(15));
    row->addWidget(label);
    auto* group = new QButtonGroup(box);
    group->setExclusive(true);
    // The order is relied on by formatButton(), which finds the Excel button at position 0 and the
    // CSV button at 1.
    const std::pair<DiaryExport::Format, QString> formats[] = {
        {DiaryExport::Format::Xlsx, QStringLiteral("Excel (.xlsx)")},
        {DiaryExport::Format::Csv, QStringLiteral("CSV (.csv)")},
    };
    for (const auto& [shownFormat, text] : formats) {
        // A plain copy for the lambda below, since a structured binding cannot be captured before
        // C++20.
        const DiaryExport::Format format = shownFormat;
        QPushButton* button =
            exportPill(text,
                       format == DiaryExport::Format::Xlsx ? QStringLiteral("diaryExportXlsx")
                                                           : QStringLiteral("diaryExportCsv"),
                       box);
        button->setCheckable(true);
        button->setChecked(format == m_format);
        button->setAccessibleName(QStringLiteral("Формат: ") + text);
        group->addButton(button);
        connect(button, &QPushButton::clicked, this, [this, format] { setFormat(format); });
        m_formatButtons.append(button);
        row->addWidget(button, 1);
    }
    return box;
}

QAbstractButton* DiaryExportDialog::formatButton(DiaryExport::Format format) const {
    // Needs buildFormatRow() to have filled the list; before that, value() gives a null pointer.
    return m_formatButtons.value(format == DiaryExport::Format::Csv ? 1 : 0);
}

void DiaryExportDialog::setFormat(DiaryExport::Format format) {
    m_format = format;
    // After a click the button is checked already and this changes nothing; a call from code
    // brings the buttons in line with m_format. setChecked() does not emit clicked, so it does not
    // lead back here.
    formatButton(format)->setChecked(true);
}

void DiaryExportDialog::showRange(std::int64_t firstDay, std::int64_t lastDay) {
    // A last day before the first is raised to it, so the range holds at least one day: 10 and 7
    // become 10 to 10.
    m_range = {firstDay, std::max(firstDay, lastDay)};
    for (auto [button, day, what] :
         {std::tuple{m_firstButton, m_range.first, QStringLiteral("Первый день: ")},
          std::tuple{m_lastButton, m_range.last, QStringLiteral("Последний день: ")}}) {
        const QString text = exportDayText(day);
        button->setText(text);
        button->setAccessibleName(what + text);
    }
    DiaryExtract diary;
    // After a failed read the buttons show the new days, while the summary keeps its former text.
    if (!guarded(this, [&] { diary = DiaryExtract::read(m_session.database.connection(), m_range); }))
        return;
    m_summary->setText(
        diary.rowCount() == 0
            ? QStringLiteral("За эти дни в дневнике ничего нет.")
            : QStringLiteral("Записей: %1, дней: %2").arg(diary.entries.size()).arg(diary.days.size()));
}

void DiaryExportDialog::pickDay(bool first) {
    const QDate shown = DayArithmetic::calendarDate(first ? m_range.first : m_range.last);
    // The range follows the picked day instead of refusing it. With days 100 to 110, picking 120
    // as the first gives 120 to 120, and picking 95 as the last gives 95 to 95.
    DatePickerDialog::pick(this, shown, m_firstPickable, m_lastPickable, [this, first](QDate picked) {
        const std::int64_t day = exportDayOf(picked);
        // A first day after the last one moves the last along; a last day before the first, the first.
        if (first)
            showRange(day, std::max(day, m_range.last));
        else
            showRange(std::min(day, m_range.first), day);
        (first ? m_firstButton : m_lastButton)->setFocus();
    });
}

// Each early return leaves the dialog open with its range and format, so the user can change them
// and try again.
void DiaryExportDialog::save() {
    DiaryExtract diary;
    // Read again instead of relying on the summary, which tells what the diary held at the last
    // showRange().
    if (!guarded(this, [&] { diary = DiaryExtract::read(m_session.database.connection(), m_range); }))
        return;
    if (diary.rowCount() == 0) {
        showNothingToSave(this);
        return;
    }
    const QString chosen = FileChooser::current().saveFile(
        this, exportTitle, QDir(exportFolder()).filePath(DiaryExport::offeredFileName(m_format)),
        exportFilter(m_format));
    if (chosen.isEmpty())
        return;
    const QString path = DiaryExport::withSuffix(chosen, m_format);
    // The file dialog asked about the file it was given; the others are the user's too.
    QStringList unasked;
    // Compared with the chosen name, not with path, because the suffix may have changed it. If
    // "diary" was chosen and became "diary.csv", the file dialog asked about the former, so an
    // existing "diary.csv" still needs a question.
    for (const QString& file : DiaryExport::filePaths(path, m_format)) {
        if (file != chosen && QFileInfo::exists(file))
            unasked << file;
    }
    if (unasked.isEmpty()) {
        write(path);
        return;
    }
    // The answer may arrive after this dialog is gone; the pointer is null then and nothing is
    // written.
    QPointer<DiaryExportDialog> self(this);
    QuestionDialog::ask(this, QStringLiteral("Файл уже есть"), replaceQuestion(unasked),
                        [self, path](bool yes) {
                            if (yes && self)
                                self->write(path);
                        });
}

void DiaryExportDialog::write(const QString& path) {
    // Read here, on the window's connection (ten years in a few tens of milliseconds); the work
    // gets the rows alone.
    auto diary = std::make_shared<DiaryExtract>();
    if (!guarded(this, [&] { *diary = DiaryExtract::read(m_session.database.connection(), m_range); }))
        return;
    // Taken once, so that the progress dialog's total and the total told by the work are the same
    // number.
    const qint64 rows = diary->rowCount();
    auto* progress = new ProgressDialog(this, exportTitle, exportCount(rows));
    // Owned by the window, not the dialogs: the thread is waited for even if they go.
    auto* work = new BackgroundWork(progress->parentWidget());
    // With progress as the context object the connection ends when that dialog is destroyed, so
    // the lambda does not use its plain pointer afterwards.
    connect(work, &BackgroundWork::progressed, progress,
            [progress](WorkProgress::Stage, qint64 done, qint64) { progress->showDone(exportCount(done)); });
    // Shared by the work, which fills it in, and the finished handler, which reads it; it lives
    // until both have let go, even without this dialog.
    auto result = std::make_shared<DiaryExport::Result>();
    QPointer<DiaryExportDialog> self(this);
    // The context is the work and not this dialog, so closing the progress and deleting the work
    // happen even after the dialog has gone. The two dialogs can disappear separately, hence a
    // guarded pointer for each.
    connect(work, &BackgroundWork::finished, work,
            [self, progress = QPointer<ProgressDialog>(progress), work, result] {
                if (progress)
                    progress->close();
                work->deleteLater();
                if (self)
                    self->written(*result);
            });
    // Cancelling takes effect at the next progress call of the running save, where stopAsked() is
    // looked at.
    progress->setCancel([work] { work->cancel(); });
    progress->open();
    // Everything is captured by value and this is left out, so the work reaches neither the
    // widgets nor the database connection. The captured extract keeps the rows alive until the
    // work is done with them.
    work->start([diary, format = m_format, path, rows, result](const WorkProgress& progressOf) {
        try {
            *result = DiaryExport::save(*diary, format, path, [&progressOf, rows](qsizetype done) {
                // The callback returns nothing, so an exception is the way out of the middle of a
                // save; it is caught below and becomes an ordinary failed result with its own
                // message. A request after the last progress call no longer stops the save.
                if (progressOf.stopAsked())
                    throw WorkCancelled();
                progressOf.tell(WorkProgress::Stage::WritingRows, done, rows);
            });
        } catch (const WorkCancelled&) {
            *result = {false, QStringLiteral("Дневник не сохранён: отменено."), {}};
        }
    });
}

void DiaryExportDialog::written(const DiaryExport::Result& result) {
    // Fetched before close(), so that the message is shown on the window and does not depend on
    // the dialog still being there. Success, failure and cancelling all report through this
    // message.
    QWidget* window = parentWidget();
    // A failure leaves the dialog open for another place or name.
    if (result.ok)
        close();
    showStatusMessage(window, result.message);
}

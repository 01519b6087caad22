#pragma once

#include "core/diary/DiaryExport.h"
#include "core/stats/StatsRange.h"
#include "ui/kit/ModalOverlay.h"

#include <QDate>

#include <cstdint>
#include <functional>

class AppSession;
class QAbstractButton;
class QLabel;
class QPushButton;

// «Экспорт дневника»: the diary of a range of days saved as a workbook or as CSV files
// (DiaryExport). The range starts as the first to the last day with entries (today in a diary
// without any), the format as the workbook. "Сохранить…" asks where, offering
// "diary-<stamp>" in Documents; a file of the export that is already there and was not the one
// picked is replaced only when the user agrees. The diary is read here and written on a thread
// of its own behind a progress dialog with «Отменить», the window painting meanwhile.
class DiaryExportDialog final : public ModalOverlay {
    Q_OBJECT
public:
    DiaryExportDialog(QWidget* context, AppSession& session,
                      std::function<QDate()> today = &QDate::currentDate);
    static DiaryExportDialog* open(QWidget* context, AppSession& session);

    void showRange(std::int64_t firstDay, std::int64_t lastDay);
    void setFormat(DiaryExport::Format format);
    // "Сохранить…": asks for the file, then writes.
    void save();

    DayRange range() const { return m_range; }
    DiaryExport::Format format() const { return m_format; }
    QPushButton* firstDayButton() const { return m_firstButton; }
    QPushButton* lastDayButton() const { return m_lastButton; }
    QAbstractButton* formatButton(DiaryExport::Format format) const;
    QLabel* summary() const { return m_summary; }
    QPushButton* saveButton() const { return m_save; }

protected:
    void outsideTapped() override { close(); }

private:
    QWidget* buildRangeRows();
    QWidget* buildFormatRow();
    void pickDay(bool first);
    void write(const QString& path);
    void written(const DiaryExport::Result& result);

    AppSession& m_session;
    DayRange m_range;
    DiaryExport::Format m_format = DiaryExport::Format::Xlsx;
    QDate m_firstPickable;
    QDate m_lastPickable;
    QPushButton* m_firstButton = nullptr;
    QPushButton* m_lastButton = nullptr;
    QList<QAbstractButton*> m_formatButtons;
    QLabel* m_summary = nullptr;
    QPushButton* m_save = nullptr;
};

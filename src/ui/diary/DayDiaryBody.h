#pragma once

#include "ui/nutrition/EntryListBody.h"

#include <QDate>
#include <QPointer>

class RefreshWhenShown;
class WeightLine;

// The day of the "План" tab: the entry-list body of the day with the header (the day's title and
// navigation), the body weight and the note above it and, in full view, the norm bars below.
// It follows the shown day, the profile and the view on its own: at once while on screen,
// otherwise when next shown.
class DayDiaryBody final : public EntryListBody {
    Q_OBJECT
public:
    explicit DayDiaryBody(AppSession& session, QWidget* parent = nullptr);

    void rebuild();
    EntryListModel& dayEntries() { return model(); }

    // The day navigation.
    void previousDay();
    void nextDay();
    void showToday();
    void openCalendar();
    void showDate(QDate date);

protected:
    // The shown day.
    std::int64_t owner() const override;
    void addAbove(QVBoxLayout* column, QWidget* content) override;
    void addBelow(QVBoxLayout* column, QWidget* content, bool hasEntries) override;

private:
    QWidget* buildDayHeader(QWidget* parent);
    QWidget* buildNormBars(QWidget* parent);
    void rebuildWeight();

    QPointer<WeightLine> m_weightLine;
    RefreshWhenShown* m_refresh = nullptr;
};

#pragma once

#include "core/nutrition/EntryListModel.h"

#include <QScrollArea>

class AppSession;
class MealGroupView;

// The day of the "План" tab: the header with the day's title and navigation, the body weight and
// note, the entries by meal slot, the totals and, in full view, the balance against the plan and
// the norm bars. Every rebuild reloads the day; the scroll position survives reloads. It stays
// empty until its first rebuild (the program's start does that after the first frame).
class DayDiaryBody final : public QScrollArea {
    Q_OBJECT
public:
    explicit DayDiaryBody(AppSession& session, QWidget* parent = nullptr);

    void rebuild();
    EntryListModel& dayEntries() { return m_dayEntries; }
    const QList<MealGroupView*>& groupViews() const { return m_groupViews; }

    // The day navigation.
    void previousDay();
    void nextDay();
    void openCalendar();
    void showDate(QDate date);

private:
    QWidget* buildContent(bool loaded);
    QWidget* buildDayHeader(QWidget* parent);
    QWidget* buildNormBars(QWidget* parent);

    AppSession& m_session;
    EntryListModel m_dayEntries{1};
    QList<MealGroupView*> m_groupViews;
    int m_savedOffset = 0;
};

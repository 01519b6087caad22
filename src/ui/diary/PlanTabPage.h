#pragma once

#include <QWidget>

class AppBar;
class AppSession;
class DayDiaryBody;
class QMenu;

// The "План" tab: the app bar with the day menu over the day diary.
class PlanTabPage final : public QWidget {
    Q_OBJECT
public:
    explicit PlanTabPage(AppSession& session, QWidget* parent = nullptr);

    void rebuild();
    DayDiaryBody* body() const { return m_body; }
    AppBar* appBar() const { return m_appBar; }

private:
    void buildMenu(QMenu* menu);

    AppSession& m_session;
    AppBar* m_appBar = nullptr;
    DayDiaryBody* m_body = nullptr;
};

#pragma once

#include "ui/kit/KeyCommands.h"

#include <QWidget>

class AppBar;
class AppSession;
class DayDiaryBody;
class QMenu;

// The "План" tab: the app bar with the day menu over the day diary. Its keys: a food into the
// meal slot in use (Ctrl+F, Ctrl+N), the day as a workbook (Ctrl+E) and printed (Ctrl+P).
class PlanTabPage final : public QWidget, public KeyCommands {
    Q_OBJECT
public:
    explicit PlanTabPage(AppSession& session, QWidget* parent = nullptr);

    void rebuild();
    DayDiaryBody* body() const { return m_body; }
    AppBar* appBar() const { return m_appBar; }

    bool findInPage() override;
    bool addToPage() override;
    bool exportPage() override;
    bool printPage() override;

private:
    void buildMenu(QMenu* menu);

    AppSession& m_session;
    AppBar* m_appBar = nullptr;
    DayDiaryBody* m_body = nullptr;
};

#pragma once

#include "core/store/TemplateName.h"
#include "ui/kit/FullPageOverlay.h"
#include "ui/kit/KeyCommands.h"

class AppSession;
class DetailTitleBar;
class QMenu;
class RationDetailBody;

// One ration over the whole window, like a diary day: its entries by meal slot, the totals and
// the balance, and its menu. Opened on a ration's header, which it keeps. Closing it stores the
// ration's kcal and balance texts in its header when they changed, so the list shows them. Its
// keys: a food into the meal slot in use (Ctrl+F, Ctrl+N), the ration as a workbook (Ctrl+E),
// printed (Ctrl+P) and renamed (F2).
class RationDetailPage final : public FullPageOverlay, public KeyCommands {
    Q_OBJECT
public:
    RationDetailPage(QWidget* context, AppSession& session, const TemplateName& ration);
    static RationDetailPage* open(QWidget* context, AppSession& session, const TemplateName& ration);

    void rebuild();
    // The back button: stores the totals texts when they changed, then closes.
    void back();

    RationDetailBody* body() const { return m_body; }
    DetailTitleBar* titleBar() const { return m_titleBar; }
    void buildMenu(QMenu* menu);

    // The menu's actions, also for tests.
    void addToBuffer();
    void addBufferToRation();
    void exportEntries(bool plan);
    void print();
    // The Name Dialog for the ration's new name.
    void rename();

    bool findInPage() override { return addToPage(); }
    bool addToPage() override;
    bool exportPage() override;
    bool printPage() override;
    bool renameInPage() override;

protected:
    void escapePressed() override { back(); }

private:
    AppSession& m_session;
    TemplateName m_ration;
    DetailTitleBar* m_titleBar = nullptr;
    RationDetailBody* m_body = nullptr;
};

#pragma once

#include "ui/kit/SideMenuHost.h"
#include "ui/kit/Theme.h"

#include <QWidget>

#include <array>

class AppSession;
class BottomTabBar;
class PlanArrangement;
class QBoxLayout;
class QStackedWidget;
class SideMenu;
class TabArrangement;

// The only top-level page: one page per tab beside the tab bar, below it in a phone's window and
// at its side in a wider one. Pages are made on their first visit and kept for the run; each
// brings itself up to date when it is shown. The window's width class decides how each tab's
// page stands (TabArrangement): alone, in a readable column, or beside its detail.
class HomeScreen final : public QWidget, public SideMenuHost {
    Q_OBJECT
public:
    explicit HomeScreen(AppSession& session, QWidget* parent = nullptr);

    void showTab(int index);
    void openSideMenu() override;
    SideMenu* sideMenu() const { return m_sideMenu; }
    QWidget* page(int index) const { return m_pages[index]; }
    TabArrangement* arrangement(int index) const { return m_arrangements[index]; }
    BottomTabBar* tabBar() const { return m_tabBar; }
    int currentTab() const;
    Theme::WidthClass widthClass() const { return m_widthClass; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Tab in the order of the screen, however the pages were built.
    bool focusNextPrevChild(bool next) override;

private:
    void rebuild();
    void createPage(int index);
    void setWidthClass(Theme::WidthClass widthClass);
    // The Buffer's page beside the day while «План» is shown in an expanded window, in its own
    // tab otherwise.
    void placeBufferPage();
    bool bufferBesideDay() const;

    AppSession& m_session;
    QBoxLayout* m_layout = nullptr;
    QStackedWidget* m_stack = nullptr;
    BottomTabBar* m_tabBar = nullptr;
    SideMenu* m_sideMenu = nullptr;
    std::array<QWidget*, 5> m_pages{};
    std::array<TabArrangement*, 5> m_arrangements{};
    PlanArrangement* m_plan = nullptr;
    Theme::WidthClass m_widthClass = Theme::WidthClass::Compact;
};

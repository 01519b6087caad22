#pragma once

#include "ui/kit/SideMenuHost.h"

#include <QWidget>

#include <array>

class AppSession;
class BottomTabBar;
class QStackedWidget;
class SideMenu;

// The only top-level page: one page per tab above the bottom tab bar. Pages are made on their
// first visit and kept for the run; each brings itself up to date when it is shown.
class HomeScreen final : public QWidget, public SideMenuHost {
    Q_OBJECT
public:
    explicit HomeScreen(AppSession& session, QWidget* parent = nullptr);

    void showTab(int index);
    void openSideMenu() override;
    SideMenu* sideMenu() const { return m_sideMenu; }
    QWidget* page(int index) const { return m_pages[index]; }
    int currentTab() const;

private:
    void rebuild();
    QWidget* createPage(int index);

    AppSession& m_session;
    QStackedWidget* m_stack = nullptr;
    BottomTabBar* m_tabBar = nullptr;
    SideMenu* m_sideMenu = nullptr;
    std::array<QWidget*, 5> m_pages{};
};

#pragma once

#include <QWidget>

#include <array>

class AppSession;
class BottomTabBar;
class QStackedWidget;

// The only top-level page: one page per tab above the bottom tab bar. Pages are made on their
// first visit and kept for the run; a tab marked stale is refreshed when it is shown.
class HomeScreen final : public QWidget {
    Q_OBJECT
public:
    explicit HomeScreen(AppSession& session, QWidget* parent = nullptr);

    void showTab(int index);
    QWidget* page(int index) const { return m_pages[index]; }
    int currentTab() const;

private:
    void rebuild();
    QWidget* createPage(int index);
    void refreshTab(int index);

    AppSession& m_session;
    QStackedWidget* m_stack = nullptr;
    BottomTabBar* m_tabBar = nullptr;
    std::array<QWidget*, 5> m_pages{};
};

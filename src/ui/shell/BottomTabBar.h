#pragma once

#include <QWidget>

#include <array>

class NavigationTab;
class QBoxLayout;

// The five tabs at the bottom of the home screen: icon over label, the current one in the
// selected colour. A wide window stands them one under the other in a navigation rail at the
// side of the pages. A screen reader finds a tab list with the current tab selected; the
// keyboard reaches it at the current tab and goes on from tab to tab by the arrows.
class BottomTabBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int tabCount = 5;

    explicit BottomTabBar(QWidget* parent = nullptr);

    void setCurrentIndex(int index);
    void setRail(bool rail);
    bool isRail() const { return m_rail; }
    int currentIndex() const { return m_current; }
    static QString label(int index);
    static char32_t icon(int index);

Q_SIGNALS:
    void tabClicked(int index);

private:
    void updateLook();
    // The tab an arrow, Home or End went to: shown, and the focus on it.
    void moveTo(int index);

    QBoxLayout* m_layout = nullptr;
    std::array<NavigationTab*, tabCount> m_buttons{};
    int m_current = 0;
    bool m_rail = false;
};

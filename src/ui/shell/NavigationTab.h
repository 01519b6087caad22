#pragma once

#include <QToolButton>

// One tab of the home screen's tab bar or rail: its icon over its label. A screen reader finds it
// as a page tab of the tab list, selected while its page is shown. Only the selected tab is a stop
// of Tab; the arrows (and Home, End) go from tab to tab, as in every tab list.
class NavigationTab final : public QToolButton {
    Q_OBJECT
public:
    NavigationTab(int index, QWidget* parent = nullptr);

    int index() const { return m_index; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    enum class Move { Previous, Next, First, Last };

Q_SIGNALS:
    // An arrow, Home or End asked for another tab.
    void moveRequested(NavigationTab::Move move);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_index;
    bool m_selected = false;
};

#pragma once

#include <QWidget>

#include <array>

class QToolButton;

// The five tabs at the bottom of the home screen: icon over label, the current one in the
// selected colour.
class BottomTabBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int tabCount = 5;

    explicit BottomTabBar(QWidget* parent = nullptr);

    void setCurrentIndex(int index);
    int currentIndex() const { return m_current; }
    static QString label(int index);
    static char32_t icon(int index);

Q_SIGNALS:
    void tabClicked(int index);

private:
    void updateLook();

    std::array<QToolButton*, tabCount> m_buttons{};
    int m_current = 0;
};

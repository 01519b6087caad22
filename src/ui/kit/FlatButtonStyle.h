#pragma once

#include <QProxyStyle>

// Tool buttons that show their icon alone: a rounded background under the pointer and a ring while
// they have the keyboard focus. Set on the buttons
// themselves (QWidget::setStyle); it does what a style sheet did for them at a fraction of its
// cost, which every page with such buttons paid when it was built and painted.
class FlatButtonStyle final : public QProxyStyle {
    Q_OBJECT
public:
    // The icon buttons of the app bars and rows: 4 px around the icon, a ring when focused.
    static FlatButtonStyle* iconButtons();
    // Buttons as large as their icon: the day's arrows and calendar.
    static FlatButtonStyle* plainButtons();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget = nullptr) const override;

private:
    explicit FlatButtonStyle(int padding);

    int m_padding;
};

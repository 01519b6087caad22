#pragma once

#include <QProxyStyle>

// The program's vertical scroll bars: 8 px wide, a rounded grey handle of at least 30 px on
// nothing, no arrow buttons. Set on the bars themselves (QWidget::setStyle), in place of a style
// sheet that cost every scrolling page its parsing and its memory.
class ThinScrollBarStyle final : public QProxyStyle {
    Q_OBJECT
public:
    static ThinScrollBarStyle* instance();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    ThinScrollBarStyle();
};

#pragma once

#include <QCheckBox>

// The check box that marks a row of a list in selection mode: a 20-pixel box with a light border
// that stands out on the dark rows, filled and ticked when checked, in the middle of a tap area
// that keeps it apart from the figures beside it.
class SelectionCheckBox final : public QCheckBox {
    Q_OBJECT
public:
    static constexpr int boxSize = 20;
    static constexpr int areaWidth = 40;

    explicit SelectionCheckBox(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {areaWidth, 36}; }
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The box as drawn, in the widget's coordinates.
    QRect boxRect() const;

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
    void paintEvent(QPaintEvent* event) override;
};

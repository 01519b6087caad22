#pragma once

#include <QCheckBox>

// The check box that marks a row of a list in selection mode: a 20-pixel box with a light border
// that stands out on the dark rows, filled and ticked when checked, in the middle of a tap area
// that keeps it apart from the figures beside it. Lists that draw their rows draw it alike.
class SelectionCheckBox final : public QCheckBox {
    Q_OBJECT
public:
    static constexpr int boxSize = 20;
    static constexpr int areaWidth = 40;
    static constexpr int areaHeight = 36;

    explicit SelectionCheckBox(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {areaWidth, areaHeight}; }
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The box as drawn, in the widget's coordinates.
    QRect boxRect() const { return boxIn(rect()); }

    // The box in the middle of `area`.
    static QRect boxIn(const QRect& area);
    // Draws the box in the middle of `area`, and the focus ring around it as far as `area` has
    // room for one.
    static void paintBox(QPainter& painter, const QRect& area, bool checked, bool enabled, bool focused);
    // The colour of the box's border: light on the dark rows, the accent when checked.
    static QColor edgeColor(bool checked, bool enabled);

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
    void paintEvent(QPaintEvent* event) override;
};

#pragma once

#include <QRadioButton>

// One choice of a row of ranges, drawn as a rounded pill filled while chosen. It is a radio
// button: a screen reader announces one choice of several, and the arrow keys move between them.
class RangeButton final : public QRadioButton {
    Q_OBJECT
public:
    explicit RangeButton(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
    void paintEvent(QPaintEvent* event) override;
};

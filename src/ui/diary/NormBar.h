#pragma once

#include <QColor>
#include <QWidget>

// A day's fact against its norm: a rounded bar filled to fact / norm, the label at the left,
// "fact/norm g." at the right and the percentage in the middle. Without a norm (a limit of 0)
// the bar stays empty and shows the fact alone. The texts never run into each other: for large
// figures the percentage moves into the room left between the others, or gives way, and the
// figures take a smaller type; a screen reader reads them all.
class NormBar final : public QWidget {
    Q_OBJECT
public:
    NormBar(const QString& label, const QColor& bar, const QColor& background, double fact, double norm,
            QWidget* parent = nullptr);

    // The fraction filled, 0..1.
    double fill() const;
    QString valueText() const;
    // Empty when there is no norm.
    QString percentText() const;

    // Where the texts are drawn at the bar's width; a percentage without room has an empty place.
    struct TextPlaces {
        QRect label;
        QRect percent;
        QRect value;
        int valuePixelSize = 12;
        // In the middle of the bar, where it stands while the others leave it the room.
        bool percentCentred = false;
    };
    TextPlaces textPlaces() const;

    QSize sizeHint() const override { return {180, 20}; }
    QSize minimumSizeHint() const override { return {80, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool hasNorm() const;

    QString m_label;
    QColor m_bar;
    QColor m_background;
    double m_fact;
    double m_norm;
};

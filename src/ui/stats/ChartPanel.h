#pragma once

#include <QWidget>

struct ChartPicture;
class OnDemandParts;

// A chart of the statistics: drawn by the on-demand module, or, when that cannot be loaded, a
// line saying why in its place.
class ChartPanel : public QWidget {
    Q_OBJECT
public:
    explicit ChartPanel(QWidget* parent = nullptr);

    // The module's chart; null when it could not be loaded.
    QWidget* canvas() const { return m_canvas; }

protected:
    void draw(const ChartPicture& picture);

private:
    // The parts that made the chart draw it.
    OnDemandParts* m_parts = nullptr;
    QWidget* m_canvas = nullptr;
};

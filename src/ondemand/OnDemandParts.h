#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>

#include <functional>

class QDialog;
class QPagedPaintDevice;
class QWidget;

// The parts of the program that need Qt Charts or Qt Print Support live in a module loaded on
// their first use (OnDemandModule), so that a start, which shows neither, does not load and bind
// those libraries. Program and module meet only through this header: plain values and Qt types,
// no function of the program's own.

// What a chart shows, worked out by the program; the module only draws it.
struct ChartSeriesPicture {
    enum class Shape { Bars, Line, Points };
    Shape shape = Shape::Line;
    QString name;
    QColor color;
    double lineWidth = 2;  // lines
    bool dashed = false;   // lines
    double markerSize = 7; // points
    // Bars: the outline of all bars, rising and falling at their edges and at zero between them.
    QList<QPointF> points;
};

struct ChartPicture {
    QList<ChartSeriesPicture> series;
    // The date axis along the bottom (x values are milliseconds since the epoch).
    QDateTime firstTime;
    QDateTime lastTime;
    QString dateFormat;
    int dateTicks = 5;
    // The value axis on the left, rounded to nice numbers.
    double low = 0;
    double high = 1;
    QString valueFormat;
};

// The program's look, as the charts take it.
struct ChartLook {
    QFont axisFont;
    QFont legendFont;
    QColor background;
    QColor surface;
    QColor text;
    QColor textDim;
    QColor divider;
    QColor grid;
};

class OnDemandParts {
public:
    // An empty chart in the look, owned by `parent`.
    virtual QWidget* makeChart(QWidget* parent, const ChartLook& look) = 0;
    // Draws the picture on a chart made by makeChart, in place of what it showed.
    virtual void drawChart(QWidget* chart, const ChartPicture& picture) = 0;
    // Qt's print dialog over `window`, open and deleting itself when closed; when the user confirms
    // it calls `print` with the chosen printer (or PDF file). A PDF is offered as `pdfPath`, whose
    // folder is made when the PDF is written there.
    virtual QDialog* openPrintDialog(QWidget* window, const QString& title, const QString& pdfPath,
                                     std::function<void(QPagedPaintDevice&)> print) = 0;

protected:
    ~OnDemandParts() = default;
};

// The module's one exported function: its parts, or null when it was built against another
// version of this header. Raise the version with every change to this header.
inline constexpr int onDemandPartsVersion = 2;
inline constexpr char onDemandPartsSymbol[] = "pelmora_on_demand_parts";
using OnDemandPartsEntry = OnDemandParts* (*)(int version);

/*
 * Sets up the look of the application and gives widgets the pieces they need one by one. apply()
 * loads the bundled fonts before it makes the default font, which asks for them by family name.
 * Colours reach widgets through palettes, and style sheets only where a menu or a field asks for
 * one. The painting helpers leave the caller's pen, brush and render hints as they were, so they
 * can be mixed with other drawing on the same painter.
 */
#include "Theme.h"

#include "ThinScrollBarStyle.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QResource>
#include <QScrollBar>
#include <QStyleFactory>

namespace Theme {

namespace {

// The icon font is not among them: icons are drawn from its data (Icons).
const char* const fontFiles[] = {":/assets/fonts/Roboto-Regular.ttf", ":/assets/fonts/Roboto-Medium.ttf",
                                 ":/assets/fonts/Roboto-Bold.ttf"};

QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, surface);
    p.setColor(QPalette::AlternateBase, surfaceRaised);
    p.setColor(QPalette::ToolTipBase, surfaceRaised);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, textDim);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, surfaceRaised);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Light, QColor(0x3A, 0x3A, 0x3A));
    p.setColor(QPalette::Midlight, QColor(0x30, 0x30, 0x30));
    p.setColor(QPalette::Mid, QColor(0x26, 0x26, 0x26));
    p.setColor(QPalette::Dark, QColor(0x0A, 0x0A, 0x0A));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x1E, 0x50, 0xFF));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, lightCyan);
    p.setColor(QPalette::LinkVisited, lightCyan);
    // setColor() without a group sets the colour for every group, so the disabled colours have to
    // come after the general ones or they would be overwritten.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, QColor(0x6A, 0x6A, 0x6A));
    }
    p.setColor(QPalette::Disabled, QPalette::Button, saveDisabled);
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0x18, 0x18, 0x18));
    return p;
}

// A menu taller than the screen scrolls rather than wrapping into columns.
const char* const menuStyle = R"(
QMenu { menu-scrollable: 1; background: #242424; border: 1px solid #3A3A3A; border-radius: 6px; padding: 4px 0; }
QMenu::item { padding: 8px 18px; }
QMenu::item:selected { background: #333A4A; }
QMenu::separator { height: 1px; background: #424242; margin: 4px 0; }
)";

const char* const lineEdit = R"(
QLineEdit { border: 1px solid #555; border-radius: 5px; padding: 4px 6px; background: #1E1E1E;
            selection-background-color: #1E50FF; }
QLineEdit:focus { border-color: #40C4FF; }
)";

} // namespace

QByteArray fontData(const QString& resourcePath) {
    // The fonts are stored unpacked in the resources: read in place, not copied.
    const QResource resource(resourcePath);
    // fromRawData() only points at the resource's bytes, so they are valid as long as the resource
    // stays registered. A compressed resource is unpacked into an array of its own instead.
    return resource.compressionAlgorithm() == QResource::NoCompression
               ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size())
               : resource.uncompressedData();
}

bool addFont(const QString& resourcePath) {
    const QByteArray data = fontData(resourcePath);
    // The font database answers -1 for data it cannot use as a font, and 0 or more for a font it
    // has added.
    return !data.isEmpty() && QFontDatabase::addApplicationFontFromData(data) >= 0;
}

bool loadFonts() {
    // The system's fonts are listed first: a font added after them takes the place of a system
    // font of the same family and style, so the program draws with its own copies.
    QFontDatabase::families();
    bool all = true;
    // addFont() stands before `&& all` so that it runs for each file: if the first fails, the
    // other two are still added and the result stays false.
    for (const char* file : fontFiles)
        all = addFont(QString::fromLatin1(file)) && all;
    return all;
}

QFont font(int pixelSize, int weight) {
    QFont f(QStringLiteral("Roboto"));
    // The second family serves the characters Roboto lacks, and all the text where Roboto could
    // not be loaded.
    f.setFamilies({QStringLiteral("Roboto"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(pixelSize);
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

void apply(QApplication& app) {
    // The result is not used: a missing font does not stop the start, as font() names a second
    // family.
    loadFonts();
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setPalette(darkPalette());
    app.setFont(font(14));
}

void setTextColor(QWidget* widget, const QColor& color) {
    // Starts from the widget's present palette, so its other colours stay. Both roles are set
    // because labels draw with WindowText and text fields with Text.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

void setBackground(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // A child widget does not fill its background by itself; without this the new Window colour
    // would not show.
    widget->setAutoFillBackground(true);
}

void styleMenu(QMenu* menu) {
    menu->setStyleSheet(QString::fromLatin1(menuStyle));
}

void styleScrollBar(QScrollBar* bar) {
    // QWidget::setStyle() does not take ownership, so all the bars can share the one instance.
    bar->setStyle(ThinScrollBarStyle::instance());
}

QString lineEditStyle() {
    return QString::fromLatin1(lineEdit);
}

void drawFocusRing(QPainter& painter, const QRect& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(focusRing, 2));
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 px wide and centred on its path, so an inset of 1 keeps the whole ring inside.
    // In an area 100 px wide the path runs from 1 to 99 and the stroke covers 0 to 2 and 98 to
    // 100.
    painter.drawRoundedRect(QRectF(area).adjusted(1, 1, -1, -1), 4, 4);
    painter.restore();
}

void paintOpenRow(QPainter& painter, const QRect& row) {
    constexpr int markWidth = 4;
    painter.fillRect(row, openRow);
    // Painted after the fill, which would otherwise cover it.
    painter.fillRect(QRect(row.left(), row.top(), markWidth, row.height()), openRowMark);
}

void fillRoundedRect(QPainter& painter, const QRectF& area, qreal radius, const QColor& color) {
    QPainterPath shape;
    shape.addRoundedRect(area, radius, radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, color);
    painter.restore();
}

} // namespace Theme

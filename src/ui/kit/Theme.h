#pragma once

#include <QColor>
#include <QFont>

class QApplication;
class QMenu;
class QPainter;
class QRect;
class QScrollBar;

// The look of the program in one place: a dark Material palette, one small stylesheet, the
// bundled fonts and the named colours of the screens.
namespace Theme {

// Surfaces and text.
inline const QColor background{0x12, 0x12, 0x12};
inline const QColor surface{0x1E, 0x1E, 0x1E};
inline const QColor surfaceRaised{0x2A, 0x2A, 0x2A};
inline const QColor divider{0x42, 0x42, 0x42};
inline const QColor text{0xE6, 0xE6, 0xE6};
inline const QColor textDim{0x9E, 0x9E, 0x9E};
inline const QColor lightGrey{0xCC, 0xCC, 0xCC};
inline const QColor lighterGrey{0xDD, 0xDD, 0xDD};

// Accents.
inline const QColor selectedTab{0x0C, 0x3A, 0xFF};
inline const QColor statusBar{0x00, 0x96, 0x88}; // teal
inline const QColor lightBlue{0x40, 0xC4, 0xFF};
inline const QColor amber{0xFF, 0xC1, 0x07};
inline const QColor red{0xF4, 0x43, 0x36};
inline const QColor fullViewIcon{0x8E, 0xFF, 0xD8};
inline const QColor lightGreen{0xC5, 0xE1, 0xA5};
inline const QColor lightCyan{0x84, 0xFF, 0xFF};
inline const QColor darkBlue{0x0D, 0x47, 0xA1};
inline const QColor recipeSource{0x66, 0xBB, 0x6A};
inline const QColor ownSource{0x42, 0xA5, 0xF5};

// Entry lists.
inline const QColor groupHeaderExpanded{0x00, 0x1A, 0x36};
inline const QColor groupHeaderCollapsed{0x11, 0x11, 0x11};
inline const QColor entryRows{0x01, 0x36, 0x49};
inline const QColor badge{0x33, 0x33, 0x33};
inline const QColor protein{0x82, 0xF6, 0xD8};
inline const QColor fat{0xF8, 0xCA, 0x7B};
inline const QColor carb{0xFA, 0x96, 0x82};

// Buttons of the dialogs.
inline const QColor saveEnabled{0x00, 0x30, 0x00};
inline const QColor saveDisabled{0x20, 0x20, 0x20};

// Norm bars: bar and its background.
inline const QColor proteinBar{0x00, 0xD7, 0xD7};
inline const QColor proteinBarBack{0xE6, 0xFF, 0xFB};
inline const QColor fatBar{0xFF, 0xEC, 0x73};
inline const QColor fatBarBack{0xFF, 0xFD, 0xE4};
inline const QColor carbBar{0xFC, 0x89, 0x67};
inline const QColor carbBarBack{0xFF, 0xEF, 0xE5};
inline const QColor kcalBar{0xBB, 0xBB, 0xBB};
inline const QColor kcalBarBack{0xE8, 0xE8, 0xE8};

// Parts of the screens.
inline const QColor white{0xFF, 0xFF, 0xFF};
inline const QColor hover{0x2C, 0x2C, 0x2C};         // under the pointer on a dark surface
inline const QColor secondaryText{0xBD, 0xBD, 0xBD}; // balance line, close marks, captions
inline const QColor brightText{0xE0, 0xE0, 0xE0};
inline const QColor outline{0x5A, 0x5A, 0x5A}; // boxed fields of the dialogs
inline const QColor card{0x23, 0x23, 0x23};    // the dialog card
inline const QColor cardBorder{0x4A, 0x4A, 0x4A};
inline const QColor scrollHandle{0x4A, 0x4A, 0x4A};
inline const QColor fieldBackground{0x26, 0x26, 0x26};
inline const QColor fieldBorder{0x55, 0x55, 0x55};
inline const QColor valueBox{0x30, 0x30, 0x30}; // the day's weight box, a disabled border
inline const QColor darkDivider{0x33, 0x33, 0x33};
inline const QColor thinDivider{0x3A, 0x3A, 0x3A};
inline const QColor rowDivider{0x45, 0x5A, 0x64}; // between the entries of a meal group
inline const QColor countBadge{0x42, 0x42, 0x42};
inline const QColor highlight{0x33, 0x3A, 0x4A}; // a hovered text button or menu row
inline const QColor buttonFocus{0x2C, 0x33, 0x44};
inline const QColor valueCell{0x2A, 0x2E, 0x35}; // a value of the entry editor
inline const QColor valueCellHover{0x34, 0x3B, 0x47};
inline const QColor valueBoxHover{0x2E, 0x34, 0x40};
inline const QColor selectedRow{0x1F, 0x2A, 0x33};
// The row of the item open in the detail beside its list: a tinted fill and a bar at its start.
inline const QColor openRow{0x17, 0x33, 0x4D};
inline const QColor openRowMark{0x40, 0xC4, 0xFF};
inline const QColor focusRing{0x40, 0xC4, 0xFF}; // the keyboard focus: opaque, to be seen on dark
inline const QColor chosenDay{0x1E, 0x50, 0xFF}; // the chosen day of the calendar
inline const QColor sideMenu{0x21, 0x21, 0x21};
inline const QColor snackbar{0x32, 0x32, 0x32};
inline const QColor weekend{0xEF, 0x9A, 0x9A};
inline const QColor saveText{0xE8, 0xF5, 0xE9};
inline const QColor saveBorder{0x2E, 0x7D, 0x32};
inline const QColor saveHover{0x0A, 0x4A, 0x0A};
inline const QColor disabledText{0x61, 0x61, 0x61};

// The dimming behind overlays and the shadow of a card.
inline QColor scrimAt(int alpha) {
    return QColor(0, 0, 0, alpha);
}
inline const QColor scrim = scrimAt(150);
inline const QColor shadow = scrimAt(160);

// Width classes of the window (logical pixels, Material 3's): compact is the phone layout the
// program started as; medium centres each page in a column of readable width; expanded shows a
// list beside its detail and the day beside the search and the Buffer.
enum class WidthClass { Compact, Medium, Expanded };
inline constexpr int mediumFromWidth = 600;
inline constexpr int expandedFromWidth = 840;
constexpr WidthClass widthClass(int windowWidth) {
    return windowWidth < mediumFromWidth     ? WidthClass::Compact
           : windowWidth < expandedFromWidth ? WidthClass::Medium
                                             : WidthClass::Expanded;
}
// The widest a column of rows grows: a row's name and its kcal are read in one glance.
inline constexpr int readableWidth = 600;
// A list or a supporting pane beside a detail: the width the rows were made for.
inline constexpr int paneWidth = 450;
// The widest a detail beside its list grows.
inline constexpr int detailWidth = 720;
// The navigation rail that takes the tab bar's place beside the pages of a wide window.
inline constexpr int railWidth = 80;

// Loads the bundled text fonts; returns false when one is missing from the resources.
bool loadFonts();
// A bundled font's bytes, read in place from the program's resources.
QByteArray fontData(const QString& resourcePath);
// Adds a bundled font to the font database; false when it is missing or not a font.
bool addFont(const QString& resourcePath);
// The text font at a size in logical pixels (the sizes of the design are pixel sizes).
QFont font(int pixelSize, int weight = QFont::Normal);
// Fusion, the dark palette and the default font. There is no stylesheet on the application as a
// whole: it would make every widget slower to create. Widgets that need one get it below.
void apply(QApplication& app);

// A text colour and a plain background through the palette. A stylesheet would do the same, but
// it makes the widget and everything inside it slower to create, polish and lay out: a list of
// many rows cannot afford one per row.
void setTextColor(QWidget* widget, const QColor& color);
void setBackground(QWidget* widget, const QColor& color);

void styleMenu(QMenu* menu);
void styleScrollBar(QScrollBar* bar);
// Rounded field with a light-blue border while focused.
QString lineEditStyle();
// The focus ring of custom-drawn controls, just inside `area`.
void drawFocusRing(QPainter& painter, const QRect& area);
// The row of the item open beside its list, under the row's texts: the fill shows the row, the
// bar, far brighter than the rows around it, marks it even where the fill is hard to tell.
void paintOpenRow(QPainter& painter, const QRect& row);
// A rounded rectangle of one colour with smoothed edges: a hover background, a box, a handle.
void fillRoundedRect(QPainter& painter, const QRectF& area, qreal radius, const QColor& color);

} // namespace Theme

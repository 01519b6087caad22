#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

// Material Icons by the code points the program's design uses. Those numbers are not the ones
// of the bundled font, so every glyph is drawn through the translation table here.
namespace Icons {

// Design code points.
enum : char32_t {
    Plan = 0xF1C2,
    Rations = 0xE1C5,
    Buffer = 0xE192,
    Recipes = 0xE50C,
    Products = 0xF37F,
    Person = 0xE491,
    Add = 0xE047,
    ArrowForward = 0xEE8D,
    Workbook = 0xF41F,
    VisibilityOn = 0xF4A1,
    VisibilityOff = 0xF4A0,
    Circle = 0xEF53,
    DeleteForever = 0xE1BA,
    ArrowLeft = 0xF13E,
    Calendar = 0xF06BB,
    ArrowRight = 0xF13F,
    Menu = 0xE3DC,
    CheckBox = 0xEF46,
    CheckBoxBlank = 0xE158,
    Delete = 0xEFAA,
    Close = 0xE16A,
    BufferAppBar = 0xEF82,
    ListWorkbook = 0xE385,
    Calculate = 0xEF10,
    Edit = 0xE21A,
    Info = 0xE33C,
    // Icons the design does not name: their numbers are the font's own.
    ShowChart = 0xE6E1,
    Backup = 0xE864,
    Restore = 0xE8B3,
    MoreVert = 0xE5D4,
    Copy = 0xE14D,
    SwapTables = 0xE8D4,
    ShoppingBasket = 0xE8CB,
    Print = 0xE8AD,
    DateRange = 0xE916,
    FileDownload = 0xE2C4,
    Schedule = 0xE8B5,
};

// The bundled font's code point for a design code point; 0 for an unknown one.
char32_t fontCodePoint(char32_t designCodePoint);
// The glyph as text in the icon font.
QString glyph(char32_t designCodePoint);
// The icon font at a pixel size, for a glyph shown as text (added to the font database first).
QFont font(int pixelSize);
// The glyph painted into a pixmap of size × size logical pixels.
QPixmap pixmap(char32_t designCodePoint, const QColor& color, int size, qreal devicePixelRatio = 2.0);
QIcon icon(char32_t designCodePoint, const QColor& color, int size = 24);

} // namespace Icons

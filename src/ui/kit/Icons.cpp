#include "Icons.h"

#include "Theme.h"

#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>

namespace Icons {

namespace {

QString iconFontFile() {
    return QStringLiteral(":/assets/fonts/MaterialIcons-Regular.ttf");
}

// The icon font straight from the resources, one per pixel size. Drawing through it skips what a
// QFont costs at each new size (fontconfig's matching and the text shaper's tables for the font's
// many ligatures): the icons of the first screen come in five sizes.
const QRawFont& rawFont(int pixelSize) {
    static QHash<int, QRawFont> sized;
    const auto found = sized.constFind(pixelSize);
    if (found != sized.cend())
        return *found;
    // Vertical hinting only, as fontconfig's default (hintslight) gives the text fonts.
    static const QRawFont base(Theme::fontData(iconFontFile()), 24, QFont::PreferVerticalHinting);
    QRawFont font = base;
    font.setPixelSize(pixelSize);
    return *sized.insert(pixelSize, font);
}

} // namespace

char32_t fontCodePoint(char32_t designCodePoint) {
    switch (designCodePoint) {
    case Plan:
        return 0xEA19; // menu_book
    case Rations:
        return 0xE30D; // developer_board
    case Buffer:
    case BufferAppBar:
        return 0xE14F; // content_paste
    case Recipes:
        return 0xE8B0; // receipt
    case Products:
        return 0xE8CC; // shopping_cart
    case Person:
        return 0xE7FD;
    case Add:
        return 0xE145;
    case ArrowForward:
        return 0xE5C8;
    case Workbook:
        return 0xF1BE; // table_view
    case VisibilityOn:
        return 0xE8F4;
    case VisibilityOff:
        return 0xE8F5;
    case Circle:
        return 0xEF4A;
    case DeleteForever:
        return 0xE92B;
    case ArrowLeft:
        return 0xE314;
    case Calendar:
        return 0xEBCC; // calendar_month
    case ArrowRight:
        return 0xE315;
    case Menu:
        return 0xE5D2;
    case CheckBox:
        return 0xE834;
    case CheckBoxBlank:
        return 0xE835;
    case Delete:
        return 0xE872;
    case Close:
        return 0xE5CD;
    case ListWorkbook:
        return 0xE0EE; // list_alt
    case Calculate:
        return 0xEA5F;
    case Edit:
        return 0xE3C9;
    case Info:
        return 0xE88E;
    case ShowChart:
    case Backup:
    case Restore:
    case MoreVert:
    case Copy:
    case SwapTables:
    case ShoppingBasket:
    case Print:
    case DateRange:
    case FileDownload:
    case Schedule:
        return designCodePoint;
    default:
        return 0;
    }
}

QString glyph(char32_t designCodePoint) {
    const char32_t code = fontCodePoint(designCodePoint);
    return code ? QString::fromUcs4(&code, 1) : QString();
}

QFont font(int pixelSize) {
    // Only the few buttons that show a glyph as text need the font in the font database: it is
    // added at their first use rather than at every start. Added after the system's fonts, it
    // takes the place of a system font of that name (a web edition, say, with other code points).
    static const bool added = Theme::addFont(iconFontFile());
    Q_UNUSED(added)
    QFont f(QStringLiteral("Material Icons"));
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

QPixmap pixmap(char32_t designCodePoint, const QColor& color, int size, qreal devicePixelRatio) {
    QPixmap result(QSize(size, size) * devicePixelRatio);
    result.setDevicePixelRatio(devicePixelRatio);
    result.fill(Qt::transparent);
    const QRawFont& font = rawFont(size);
    const QList<quint32> indexes = font.glyphIndexesForString(glyph(designCodePoint));
    if (!font.isValid() || indexes.size() != 1 || indexes.first() == 0)
        return result;
    // Centred as a line of text is: its advance across, its ascent and descent up and down.
    const qreal x = (size - font.advancesForGlyphIndexes(indexes).first().x()) / 2;
    const qreal baseline = (size - (font.ascent() + font.descent())) / 2 + font.ascent();
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(indexes);
    run.setPositions({QPointF(x, baseline)});
    QPainter painter(&result);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(color);
    painter.drawGlyphRun(QPointF(0, 0), run);
    return result;
}

QIcon icon(char32_t designCodePoint, const QColor& color, int size) {
    return QIcon(pixmap(designCodePoint, color, size));
}

} // namespace Icons

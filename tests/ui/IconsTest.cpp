#include "ui/kit/Icons.h"

#include "ui/shell/ApplicationSetup.h"

#include <QApplication>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The glyph as the icon font's text, centred in the square: what an icon must look like.
QImage asText(char32_t icon, int size, qreal ratio) {
    QPixmap drawn(QSize(size, size) * ratio);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::white);
    painter.setFont(Icons::font(size));
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, Icons::glyph(icon));
    painter.end();
    return drawn.toImage().convertToFormat(QImage::Format_ARGB32);
}

int inked(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).alpha() > 0;
    return count;
}

} // namespace

// Icons are drawn from the font's data, not as text: they must come out as the text would, at the
// sizes and pixel ratios the screens use.
TEST(Icons, AreDrawnAsTheIconFontsTextWouldBe) {
    for (const char32_t icon :
         {Icons::Plan, Icons::Buffer, Icons::Add, Icons::ArrowLeft, Icons::Circle, Icons::Print}) {
        for (const int size : {13, 24, 30}) {
            for (const qreal ratio : {1.0, 2.0}) {
                SCOPED_TRACE(testing::Message() << std::hex << static_cast<unsigned>(icon) << std::dec
                                                << " at " << size << " px, ratio " << ratio);
                const QPixmap pixmap = Icons::pixmap(icon, Qt::white, size, ratio);
                EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(size, size));
                const QImage drawn = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
                EXPECT_GT(inked(drawn), size);
                EXPECT_EQ(drawn, asText(icon, size, ratio));
            }
        }
    }
    // A design code point the font has no glyph for draws nothing, as its empty text would.
    EXPECT_EQ(inked(Icons::pixmap(0x1234, Qt::white, 24).toImage().convertToFormat(QImage::Format_ARGB32)),
              0);
}

// The window's icon is read from the resources without format detection: a renamed or damaged
// picture would leave the window without one, silently.
TEST(Icons, TheWindowHasItsIcon) {
    ApplicationSetup::setWindowIcon();
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(64, 64)});
}

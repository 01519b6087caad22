// Draws the program's images into assets/: the window icon and the two group-header arrows.
// Not part of the normal build; run it after changing the drawing:
//   cmake --build build --target pelmora-make-images && build/tools/pelmora-make-images assets

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

QImage appIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, size, size);
    gradient.setColorAt(0, QColor(0x43, 0xA0, 0x47));
    gradient.setColorAt(1, QColor(0x1B, 0x5E, 0x20));
    const qreal margin = size * 0.04;
    p.setBrush(gradient);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(margin, margin, size - 2 * margin, size - 2 * margin), size * 0.22, size * 0.22);
    // Fork and knife: the Material "restaurant" glyph.
    QFont font(QStringLiteral("Material Icons"));
    font.setPixelSize(static_cast<int>(size * 0.62));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QString(QChar(0xE56C)));
    return image;
}

QImage chevron(bool up) {
    const int w = 48, h = 24;
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    if (up) {
        path.moveTo(8, 18);
        path.lineTo(24, 6);
        path.lineTo(40, 18);
    } else {
        path.moveTo(8, 6);
        path.lineTo(24, 18);
        path.lineTo(40, 6);
    }
    p.drawPath(path);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: pelmora-make-images ASSETS_DIR\n");
        return 2;
    }
    QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"));
    const QDir assets(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(assets.filePath(QStringLiteral("icon")));
    bool ok = appIcon(128).save(assets.filePath(QStringLiteral("icon/icon.ico")), "ICO");
    ok = appIcon(256).save(assets.filePath(QStringLiteral("icon/icon.png")), "PNG") && ok;
    ok = chevron(false).save(assets.filePath(QStringLiteral("expand.png")), "PNG") && ok;
    ok = chevron(true).save(assets.filePath(QStringLiteral("collapsed.png")), "PNG") && ok;
    return ok ? 0 : 1;
}

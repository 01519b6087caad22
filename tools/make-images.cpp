// Draws the two group-header arrows into assets/ and writes from icon.png the side menu's icon.ico and
// the window's icon window.png (64 px: the size a task bar shows, and quick to read at start).
// The icon is drawn as packaging/linux/app.pelmora.Pelmora.svg; icon.png is rendered from it first.
// Not part of the normal build; run it after changing a drawing:
//   rsvg-convert -w 256 packaging/linux/app.pelmora.Pelmora.svg -o assets/icon/icon.png
//   cmake --build build --target pelmora-make-images && build/tools/pelmora-make-images assets

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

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
    const QDir assets(QString::fromLocal8Bit(argv[1]));
    const QImage icon(assets.filePath(QStringLiteral("icon/icon.png")));
    bool ok = !icon.isNull() && icon.scaled(128, 128, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                    .save(assets.filePath(QStringLiteral("icon/icon.ico")), "ICO");
    ok = !icon.isNull() &&
         icon.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation)
             .save(assets.filePath(QStringLiteral("icon/window.png")), "PNG") &&
         ok;
    ok = chevron(false).save(assets.filePath(QStringLiteral("expand.png")), "PNG") && ok;
    ok = chevron(true).save(assets.filePath(QStringLiteral("collapsed.png")), "PNG") && ok;
    return ok ? 0 : 1;
}

#include "ApplicationSetup.h"

#include "ui/kit/AccessibleControls.h"
#include "ui/kit/EnterPressesButtons.h"
#include "ui/kit/Theme.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

namespace ApplicationSetup {

void setIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("Pelmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PELMORA_VERSION));
}

void prepare(QApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // Owned by app, because installTranslator takes no ownership and the translator must outlive
    // this function. If loading fails, it is not installed and the start goes on without it.
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral(":/assets/translations/qtbase_ru.qm")))
        QCoreApplication::installTranslator(translator);
    Theme::apply(app);
    AccessibleControls::install();
    EnterPressesButtons::install();
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("app.pelmora.Pelmora"));
}

void setWindowIcon() {
    // Read as the PNG it is, without asking each image format plugin whether it reads PNG (which
    // loads them all).
    QImageReader reader(QStringLiteral(":/assets/icon/window.png"), "png");
    reader.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(reader.read())));
}

} // namespace ApplicationSetup

/*
 * Sets up Qt state shared by the whole process, with the icon kept in a call of its own.
 */
#include "ApplicationSetup.h"

#include "ui/kit/AccessibleControls.h"
#include "ui/kit/EnterPressesButtons.h"
#include "ui/kit/Theme.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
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
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon/icon.png")));
}

} // namespace ApplicationSetup

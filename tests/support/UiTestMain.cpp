#include "ui/kit/OnDemandModule.h"
#include "ui/shell/ApplicationSetup.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Widget tests never need a display, also when test discovery runs them at build time. Their
    // screen is a desktop's, as CTest gives them, unless another is asked for.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" PELMORA_TEST_DATA "/screens/desktop.json");
    QCoreApplication::setApplicationName(QStringLiteral("PelmoraTests"));
    QApplication app(argc, argv);
    ApplicationSetup::prepare(app);
    // The charts and the print dialog come from the module built beside the program.
    OnDemandModule::setFolderForTests(QStringLiteral(PELMORA_ONDEMAND_FOLDER));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

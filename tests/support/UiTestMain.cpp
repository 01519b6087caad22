#include "ui/kit/OnDemandModule.h"
#include "ui/shell/ApplicationSetup.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Widget tests never need a display, also when test discovery runs them at build time.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setApplicationName(QStringLiteral("PelmoraTests"));
    QApplication app(argc, argv);
    ApplicationSetup::prepare(app);
    // The charts and the print dialog come from the module built beside the program.
    OnDemandModule::setFolderForTests(QStringLiteral(PELMORA_ONDEMAND_FOLDER));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

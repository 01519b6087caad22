// The main of the benchmarks that build and paint widgets: an application as the program sets it
// up (offscreen unless a platform is given), then Google Benchmark.
#include "ui/kit/OnDemandModule.h"
#include "ui/shell/ApplicationSetup.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ApplicationSetup::setIdentity();
    QApplication app(argc, argv);
    ApplicationSetup::prepare(app);
    // The charts come from the module built beside the program: without it the statistics page
    // would be measured without its charts.
    OnDemandModule::setFolderForTests(QStringLiteral(PELMORA_ONDEMAND_FOLDER));
    if (!OnDemandModule::parts()) {
        std::fprintf(stderr, "%s\n", qPrintable(OnDemandModule::problem()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

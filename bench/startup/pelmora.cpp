// Pelmora started exactly as the program starts, reporting its first frame.
#include "FirstFrameProbe.h"
#include "ui/app/MainWindow.h"
#include "ui/app/Startup.h"

int main(int argc, char** argv) {
    return runApplication(argc, argv, [](MainWindow& window) { reportFirstFrame(&window); });
}

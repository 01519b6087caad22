/*
 * Passes the command line on and returns runApplication's result.
 */
#include "ui/shell/Startup.h"

int main(int argc, char** argv) {
    return runApplication(argc, argv);
}

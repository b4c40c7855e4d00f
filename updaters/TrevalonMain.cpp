// The pre-updater: replaces the updater with the newer, verified one of the package, then starts it.

#include "updaters/ProgramSetup.h"
#include "updaters/ui/ProgramWindows.h"

int main(int argc, char *argv[])
{
    return RunWithWindows(argc, argv, &RunPreUpdaterProgram);
}

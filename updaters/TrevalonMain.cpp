// The pre-updater: replaces the updater with the newer, verified one of the package, then starts it.
// Run as root for a user, it follows the rule written in UpdaterMain.cpp: the user's folders only with
// the user's own file identity, root's rights only for the installation's own folders.

#include "updaters/ProgramSetup.h"
#include "updaters/ui/ProgramWindows.h"

int main(int argc, char *argv[])
{
    return RunWithWindows(argc, argv, &RunPreUpdaterProgram);
}

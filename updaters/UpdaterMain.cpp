// The updater program: installs a handed-over update package while the main program is closed.

#include "updaters/ProgramSetup.h"
#include "updaters/ui/ProgramWindows.h"

int main(int argc, char *argv[])
{
    return RunWithWindows(argc, argv, &RunUpdaterProgram);
}

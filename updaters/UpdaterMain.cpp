// The updater program: installs a handed-over update package while the main program is closed.
//
// The rule both updater programs follow: they may run as root, started through pkexec for the user who
// asked for the update (PKEXEC_UID). Every file operation in a folder that user controls (the settings,
// the updates folder with Updater.ini and History.log, the hand-over files, the downloaded package, the
// library and the temporary folder as targets) runs with that user's own file identity
// (CUserFileIdentity: the user's fsuid, fsgid and groups), so that the kernel refuses whatever the user
// could not do themselves. Root's rights serve only the installation's own folders (the program's, the
// data and the updater programs' folder), reached from folders opened without following a link.

#include "updaters/ProgramSetup.h"
#include "updaters/ui/ProgramWindows.h"

int main(int argc, char *argv[])
{
    return RunWithWindows(argc, argv, &RunUpdaterProgram);
}

// The updater programs as installed, over their own windows or, where no display is, their unattended
// side: only the release key is the test's (QUILL_TEST_PUBLIC_KEY), and the users' runtime folders lie
// in "user" and "tmp" of QUILL_TEST_RUNTIME_PARENT when it is set.

#include <QString>

#include "platform/ipc/NamedMutex.h"
#include "updaters/ProgramSetup.h"
#include "updaters/ui/ProgramWindows.h"

int main(int argc, char *argv[])
{
    if (const QString parent = qEnvironmentVariable("QUILL_TEST_RUNTIME_PARENT"); !parent.isEmpty())
        SetRuntimeFolderParents(parent + QStringLiteral("/user"), parent + QStringLiteral("/tmp"));
#ifdef QUILL_TEST_PRE_UPDATER
    return RunWithWindows(argc, argv, &RunPreUpdaterProgram);
#else
    return RunWithWindows(argc, argv, &RunUpdaterProgram);
#endif
}

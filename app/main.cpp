#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

#include "app/CommandLineInfo.h"
#include "app/ProgramParts.h"
#include "app/ProgramServices.h"
#include "app/ProgramWindows.h"
#include "app/QuillestraApp.h"
#include "app/StderrPrompt.h"
#include "app/StringIds.h"
#include "core/services/StringTable.h"
#include "library/ActiveChecklist.h"

namespace {

// A window system to connect to; without one, Qt would abort at the first window.
bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int Run(CQuillestraApp &theApp, const QStringList &arguments)
{
    const bool runLoop = theApp.InitInstance(arguments);
    if (runLoop)
        QCoreApplication::exec();
    return theApp.ExitInstance();
}

} // namespace

int main(int argc, char **argv)
{
    QStringList rawArguments;
    for (int k = 1; k < argc; ++k)
        rawArguments.append(QString::fromLocal8Bit(argv[k]));

    // The list of switches needs no window system and starts nothing.
    if (IsHelpCommandLine(rawArguments)) {
        std::printf("%s\n", LoadResString(IDS_APP_USAGE).toLocal8Bit().constData());
        return 0;
    }

    // The text rendering runs with no window system at all: a core application, messages on stderr.
    if (IsTextRenderingCommandLine(rawArguments)) {
        QCoreApplication app(argc, argv);
        CStderrPrompt prompt;
        InstallPromptService(&prompt);
        CProgramServices services;
        CQuillestraApp theApp(services.Get());
        const int status = Run(theApp, rawArguments);
        // The process ends without destroying what it made: freeing a large analysis record by record
        // would take a good part of the rendering's time and change nothing. What outlives the
        // process is given up first: the analysis's lock and its attachment copies.
        services.GetDocuments().ReleaseFiles();
        // The text rendering writes nothing back, not even checklist entries the analysis added.
        DiscardActiveChecklist();
        InstallPromptService(nullptr);
        std::fflush(nullptr);
        std::_Exit(status);
    }

    if (!HasDisplay()) {
        std::fprintf(stderr, "%s\n", LoadResString(IDS_APP_NO_DISPLAY).toLocal8Bit().constData());
        return 1;
    }
    QApplication app(argc, argv);
    const CProgramWindows windows;
    int status = 1;
    {
        CProgramParts program;
        // The application object has taken its own options (-platform...) out of the arguments.
        status = Run(program.app, QCoreApplication::arguments().mid(1));
    }
    return status;
}

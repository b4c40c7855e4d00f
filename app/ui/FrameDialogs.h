#pragma once

#include <QString>

#include <functional>

class QWidget;

// The dialogs the main window shows at its points of need: the splash, File New with the welcome flow,
// the auto-save prompt and the About box (CProgramFrameDialogs in the program, fakes in tests).
class IFrameDialogs
{
public:
    virtual ~IFrameDialogs() = default;

    // Shows the splash for the given time and calls done on the user-interface thread once it has gone;
    // false when no splash can be shown (done is then never called).
    virtual bool ShowSplash(int milliseconds, std::function<void()> done) = 0;
    // The File New that start-up runs when no analysis was named: the welcome flow. False ends the
    // program.
    virtual bool RunWelcomeFlow(QWidget *parent) = 0;
    // The File New command.
    virtual void FileNew(QWidget *parent) = 0;

    enum class AutoSaveAnswer
    {
        Save,
        Wait, // ask again after the wait
        Skip,
    };
    // Asks whether to save the analysis called title now; waitSeconds is the snooze offered.
    virtual AutoSaveAnswer AskAutoSave(QWidget *parent, const QString &title, int waitSeconds) = 0;
    // The About box; withBuild shows the full build number (Shift held).
    virtual void ShowAbout(QWidget *parent, bool withBuild) = 0;
};

// What opens an extracted attachment (CShellAttachmentOpener in the program, fakes in tests).
class IAttachmentOpener
{
public:
    virtual ~IAttachmentOpener() = default;
    // A failure is told to the user here.
    virtual bool Open(const QString &path) = 0;
};

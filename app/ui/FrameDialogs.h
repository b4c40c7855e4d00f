#pragma once

#include <QString>

#include <functional>

class QWidget;

// The dialogs the main window shows at its points of need: the splash, File New with the welcome flow,
// the auto-save prompt and the About box. The program installs the real ones; until they exist, the
// stand-in below says plainly what is not available.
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

// Until the program's own dialogs are wired in: no splash, File New tells that analyses cannot be
// created yet, the auto-save prompt is a plain question and About a plain message with the version.
class CStandInFrameDialogs final : public IFrameDialogs
{
public:
    bool ShowSplash(int milliseconds, std::function<void()> done) override;
    // The program starts on the placeholder, from which an analysis can be opened.
    bool RunWelcomeFlow(QWidget *) override { return true; }
    void FileNew(QWidget *parent) override;
    AutoSaveAnswer AskAutoSave(QWidget *parent, const QString &title, int waitSeconds) override;
    void ShowAbout(QWidget *parent, bool withBuild) override;
};

// What opens an extracted attachment: the platform's safe opener once it is wired in. The stand-in
// opens nothing and says so.
class IAttachmentOpener
{
public:
    virtual ~IAttachmentOpener() = default;
    // A failure is told to the user here.
    virtual bool Open(const QString &path) = 0;
};

class CStandInAttachmentOpener final : public IAttachmentOpener
{
public:
    bool Open(const QString &path) override;
};

// The version line of the About box, "quillestra Version 9.0" (with the build when asked for).
QString AboutVersionLine(bool withBuild);

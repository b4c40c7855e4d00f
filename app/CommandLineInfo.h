#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the program was started to do: the document to open and the modes chosen on its command line.
//
// On Linux a parameter is a switch when it starts with "-" or "--" followed by a name, or with "/"
// followed by one of the program's own switch names (compared without regard to case), so that an
// absolute path stays a file name. A lone "--" ends the switches: everything after it is a plain
// parameter.

enum class ShellCommand
{
    FileNew, // the welcome flow and a new analysis
    FileOpen, // open the named document
    FileNothing, // neither: the text rendering handles the document itself
};

struct SCommandLineParam
{
    QString text; // without the switch prefix
    bool isSwitch;
};

// The parameters in order, switches recognised and their prefix removed.
QList<SCommandLineParam> SplitCommandLine(const QStringList &arguments);

// Whether the arguments ask for the list of switches ("-h", "--help"); the program then prints it and
// ends, whatever else they ask.
bool IsHelpCommandLine(const QStringList &arguments);

// Whether the arguments ask for the text rendering; read before anything else, because that mode runs
// without any window system.
bool IsTextRenderingCommandLine(const QStringList &arguments);

class CQuillestraCommandLineInfo
{
public:
    // Setting 34 "Splash" = 0 starts every run without the splash.
    CQuillestraCommandLineInfo();

    // Takes one parameter; isLast for the last one of the command line.
    void ParseParam(const QString &param, bool isSwitch, bool isLast);

    ShellCommand GetShellCommand() const { return m_shellCommand; }
    const QString &GetFileName() const { return m_fileName; }

    bool IsNoSplash() const { return m_noSplash; }
    void SetNoSplash() { m_noSplash = true; }
    bool IsApplyUpdate() const { return m_applyUpdate; }
    const QString &GetUpdaterArgs() const { return m_updaterArgs; }
    bool IsPrintText() const { return m_printText; }
    const QString &GetPrintTextOutput() const { return m_printTextOutput; }
    // The "<id>=<value>" texts of "RenderSetting:" switches, in order: the settings a text rendering
    // follows (app/RenderSettings.h).
    const QStringList &GetRenderSettings() const { return m_renderSettings; }
    bool IsShellInit() const { return m_shellInit; }
    const QStringList &GetShellInitParams() const { return m_shellInitParams; }

private:
    // What a parameter none of the program's modes claims does: the first plain parameter names the
    // document, other switches are ignored; the last parameter turns File New into opening that
    // document.
    void ParseGeneralParam(const QString &param, bool isSwitch, bool isLast);

    ShellCommand m_shellCommand = ShellCommand::FileNew;
    QString m_fileName;
    bool m_noSplash;
    bool m_applyUpdate = false;
    QString m_updaterArgs;
    bool m_printText = false;
    QString m_printTextOutput;
    QStringList m_renderSettings;
    bool m_shellInit = false;
    QStringList m_shellInitParams; // at most three
};

// Feeds every parameter of arguments (without the program name) to info.
void ParseCommandLine(const QStringList &arguments, CQuillestraCommandLineInfo &info);

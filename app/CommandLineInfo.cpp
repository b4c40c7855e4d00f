/*
 * Sorts the program's arguments into switches and plain parameters and derives the run's modes
 * from them. SplitCommandLine does the sorting for everyone: the two early checks scan its result
 * without building a CQuillestraCommandLineInfo, whose constructor reads the settings store.
 * ParseCommandLine feeds the same list to ParseParam one entry at a time. Order matters there,
 * because what a plain parameter means depends on the switches that came before it.
 */
#include "app/CommandLineInfo.h"

#include <algorithm>

#include "core/settings/SettingsStore.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_SPLASH = 34;
constexpr int SHELL_INIT_PARAM_COUNT = 3;

const QString kShellInit = u"ShellInit"_s;
const QString kApplyUpdate = u"ApplyUpdate"_s;
const QString kUpdaterArgs = u"UpdaterArgs"_s;
const QString kPrintText = u"PrintText"_s;
const QString kNoSplash = u"NoSplash"_s;
const QString kRenderSetting = u"RenderSetting"_s;

bool Is(const QString &param, const QString &name)
{
    return param.compare(name, Qt::CaseInsensitive) == 0;
}

// "UpdaterArgs" carries its text directly behind one separator character of any kind.
bool IsUpdaterArgsWithText(const QString &param)
{
    // The size test keeps a bare "UpdaterArgs" from matching, so the caller can skip one separator
    // and still be inside the text. "UpdaterArgs:abc" yields mid(12), which is "abc";
    // "UpdaterArgs:" yields an empty text.
    return param.size() > kUpdaterArgs.size() && param.startsWith(kUpdaterArgs, Qt::CaseInsensitive);
}

// "RenderSetting" carries "<id>=<value>" behind one separator character.
bool IsRenderSettingWithText(const QString &param)
{
    return param.size() > kRenderSetting.size() && param.startsWith(kRenderSetting, Qt::CaseInsensitive);
}

// Consulted for "/" arguments only. The help names are not in the list, so "/help" stays a plain
// parameter, and so does "/RenderSetting" with nothing behind it.
bool IsOwnSwitchName(const QString &name)
{
    return Is(name, kShellInit) || Is(name, kApplyUpdate) || Is(name, kPrintText) || Is(name, kNoSplash)
        || Is(name, kUpdaterArgs) || IsUpdaterArgsWithText(name) || IsRenderSettingWithText(name);
}

} // namespace

QList<SCommandLineParam> SplitCommandLine(const QStringList &arguments)
{
    QList<SCommandLineParam> params;
    bool switchesEnded = false;
    for (const QString &argument : arguments) {
        if (switchesEnded) {
            params.append({argument, false});
        } else if (argument == u"--"_s) {
            switchesEnded = true;
        } else if (argument.startsWith(u"--"_s)) {
            // Tested before the single "-", which would otherwise match first and leave "-help" as
            // the name of "--help".
            params.append({argument.mid(2), true});
        } else if (argument.size() > 1 && argument.startsWith(u'-')) {
            // The size test leaves a lone "-" as a plain parameter instead of a switch without a
            // name.
            params.append({argument.mid(1), true});
        } else if (argument.startsWith(u'/') && IsOwnSwitchName(argument.mid(1))) {
            // "/home/a" is compared as "home/a", matches no switch name and keeps its slash as a
            // path, while "/printtext" becomes the switch "printtext".
            params.append({argument.mid(1), true});
        } else {
            params.append({argument, false});
        }
    }
    return params;
}

bool IsHelpCommandLine(const QStringList &arguments)
{
    const QList<SCommandLineParam> params = SplitCommandLine(arguments);
    return std::any_of(params.begin(), params.end(), [](const SCommandLineParam &param) {
        return param.isSwitch && (Is(param.text, u"h"_s) || Is(param.text, u"help"_s));
    });
}

bool IsTextRenderingCommandLine(const QStringList &arguments)
{
    const QList<SCommandLineParam> params = SplitCommandLine(arguments);
    return std::any_of(params.begin(), params.end(), [](const SCommandLineParam &param) {
        return param.isSwitch && Is(param.text, kPrintText);
    });
}

CQuillestraCommandLineInfo::CQuillestraCommandLineInfo()
    : m_noSplash(GetSettingsStore().GetNumber(SETTING_SPLASH) == 0)
{
}

void CQuillestraCommandLineInfo::ParseParam(const QString &param, bool isSwitch, bool isLast)
{
    if (isSwitch) {
        if (Is(param, kShellInit)) {
            m_shellInit = true;
        } else if (Is(param, kApplyUpdate)) {
            m_applyUpdate = true;
        } else if (IsUpdaterArgsWithText(param)) {
            // A repeated switch replaces the earlier text, unlike the render settings below, which
            // accumulate.
            m_updaterArgs = param.mid(kUpdaterArgs.size() + 1);
        } else if (Is(param, kPrintText)) {
            m_printText = true;
            m_noSplash = true;
            // ParseGeneralParam changes the command only from FileNew, so once this is set a named
            // document no longer turns it into FileOpen.
            m_shellCommand = ShellCommand::FileNothing;
        } else if (Is(param, kNoSplash)) {
            m_noSplash = true;
        } else if (IsRenderSettingWithText(param)) {
            m_renderSettings.append(param.mid(kRenderSetting.size() + 1));
        } else {
            ParseGeneralParam(param, isSwitch, isLast);
        }
        return;
    }

    // The text rendering takes precedence over the shell initialisation.
    if (m_printText) {
        // A document named before the switch has already filled m_fileName, so "a.x -PrintText
        // out.txt" and "-PrintText a.x out.txt" give the same document and output.
        if (m_fileName.isEmpty())
            m_fileName = param;
        else if (m_printTextOutput.isEmpty())
            m_printTextOutput = param;
        else
            ParseGeneralParam(param, isSwitch, isLast);
    } else if (m_shellInit) {
        // Plain parameters beyond the third are dropped, and none that follow the switch become
        // the document name.
        if (m_shellInitParams.size() < SHELL_INIT_PARAM_COUNT)
            m_shellInitParams.append(param);
    } else {
        ParseGeneralParam(param, isSwitch, isLast);
    }
}

void CQuillestraCommandLineInfo::ParseGeneralParam(const QString &param, bool isSwitch, bool isLast)
{
    if (!isSwitch && m_fileName.isEmpty())
        m_fileName = param;
    // Also runs for an unknown switch in last place, so "a.x -foo" still opens a.x.
    if (isLast && m_shellCommand == ShellCommand::FileNew && !m_fileName.isEmpty())
        m_shellCommand = ShellCommand::FileOpen;
}

void ParseCommandLine(const QStringList &arguments, CQuillestraCommandLineInfo &info)
{
    const QList<SCommandLineParam> params = SplitCommandLine(arguments);
    // With no arguments the loop body never runs and the command stays FileNew.
    for (qsizetype k = 0; k < params.size(); ++k)
        info.ParseParam(params[k].text, params[k].isSwitch, k == params.size() - 1);
}

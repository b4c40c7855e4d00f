#pragma once

#include <QString>
#include <QStringList>

#include "update/UpdaterIni.h"

// The switch by which the main program names the updates folder its hand-over lies in, followed by the
// folder's absolute path.
inline const QString UPDATES_FOLDER_SWITCH = QStringLiteral("UpdatesDir");

// The options of a run of either updater program: the switches of its command line, then Updater.ini,
// whose keys decide over the switches.
class CUpdateOptions
{
public:
    // Each argument that is "/" or "-" and an option name (any case) turns that option on; "/UpdatesDir"
    // takes the next argument as the updates folder; any other argument only counts as seen.
    void ParseArguments(const QStringList &arguments);

    // Reads Updater.ini when it exists: every option key present sets its option to its value, and the
    // string keys are taken. The file is deleted afterwards unless NoDeleteIni is on or keepFile is set
    // (the pre-updater never deletes it); path's folder is taken as resolved (ResolvePath).
    void ReadIniFile(const QString &path, bool keepFile = false);

    bool GetOption(UpdaterOption option) const { return m_ini.Option(option); }
    void SetOption(UpdaterOption option, quint32 value) { m_ini.SetOption(option, value); }
    const SUpdaterIni &Values() const { return m_ini; }

    bool ParameterSeen() const { return m_parameterSeen; }
    bool IniFound() const { return m_iniFound; }
    // The updates folder the command line names; empty when it names none.
    const QString &UpdatesFolder() const { return m_updatesFolder; }

private:
    SUpdaterIni m_ini;
    bool m_parameterSeen = false;
    bool m_iniFound = false;
    QString m_updatesFolder;
};

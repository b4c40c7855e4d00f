#pragma once

#include <QString>
#include <QStringList>

#include "update/UpdaterIni.h"

// The options of a run of either updater program: the switches of its command line, then Updater.ini,
// whose keys decide over the switches.
class CUpdateOptions
{
public:
    // Each argument that is "/" or "-" and an option name (any case) turns that option on; any other
    // argument only counts as seen.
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

private:
    SUpdaterIni m_ini;
    bool m_parameterSeen = false;
    bool m_iniFound = false;
};

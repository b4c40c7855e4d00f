#include "updaters/UpdateOptions.h"

#include <QFile>
#include <QFileInfo>

#include "update/FolderWithoutLinks.h"

#include <unistd.h>

void CUpdateOptions::ParseArguments(const QStringList &arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        m_parameterSeen = true;
        // The only switch with a value: its value is a path, never taken for a switch of its own.
        if (argument.size() > 1 && argument.mid(1).compare(UPDATES_FOLDER_SWITCH, Qt::CaseInsensitive) == 0
            && (argument[0] == u'/' || argument[0] == u'-')) {
            if (i + 1 < arguments.size())
                m_updatesFolder = arguments[++i];
            continue;
        }
        if (argument.size() < 2 || (argument[0] != u'/' && argument[0] != u'-'))
            continue;
        if (const std::optional<UpdaterOption> option = FindUpdaterOption(argument.mid(1)))
            m_ini.SetOption(*option, 1);
    }
}

void CUpdateOptions::ReadIniFile(const QString &path, bool keepFile)
{
    const std::optional<SUpdaterIni> read = ReadUpdaterIni(path);
    if (!read)
        return;
    m_iniFound = true;
    const auto options = m_ini.options;
    m_ini = *read;
    for (int id = 0; id < UPDATER_OPTION_COUNT; ++id) {
        if (!read->optionPresent[id])
            m_ini.options[id] = options[id];
    }
    if (keepFile || GetOption(UpdaterOption::NoDeleteIni))
        return;
    // Removing needs no write permission on the file here: its mode is not touched, since the name may be
    // a link the run would change the mode of another file through. The folder is reached without
    // following a link, so that none put in its place since it was resolved leads the removal elsewhere.
    const int folder = OpenFolderWithoutLinks(QFileInfo(path).absolutePath());
    if (folder < 0)
        return;
    ::unlinkat(folder, QFile::encodeName(QFileInfo(path).fileName()).constData(), 0);
    ::close(folder);
}

/*
 * Works out whether and where the product is installed, and which launcher buttons follow from
 * that. The package manager decides the first question; the settings are read only when its answer
 * names no folder.
 */
#include "autorun/InstallState.h"

#include <QStringList>

#include "autorun/PackageQuery.h"
#include "core/settings/Registry.h"
#include "core/settings/SettingsTable.h"
#include "core/util/PathUtils.h"

using namespace Qt::Literals::StringLiterals;

SInstallState ReadInstallState(IPackageQuery &packages)
{
    const SPackageState package = packages.Query();
    SInstallState state;
    state.installed = package.installed;
    if (!state.installed)
        return state;
    state.installFolder = package.location;
    if (state.installFolder.isEmpty())
        state.installFolder = ReadInstallDir();
    RemoveTrailingSlash(state.installFolder);
    return state;
}

QString ReadInstallDir()
{
    // The installation's key as the launcher names it, and as the program's settings spell it: the
    // registry these stand for compared key names ignoring case, the settings files do not.
    QStringList keys{u"Software\\Tarrowmere\\Quillestra\\9.0"_s};
    const QString programKey = u"Software\\%1\\%2\\%3"_s.arg(
        QLatin1StringView(kCompanyName), QLatin1StringView(kProductName), QLatin1StringView(kProductVersion));
    // When both spellings are the same, the key is searched once.
    if (!keys.contains(programKey))
        keys.append(programKey);
    for (const RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine}) {
        for (const QString &key : keys) {
            // A missing value and an empty one are treated alike: the search goes on to the next
            // key, then to the next root.
            const QString folder = GetRegistry().ReadText(root, key, u"InstallDir"_s).value_or(QString());
            if (!folder.isEmpty())
                return folder;
        }
    }
    return {};
}

bool RefreshInstallButtons(SInstallButtons &buttons, bool installed, bool firstTime)
{
    // The copy lets the caller learn of real changes only. From {true, false, false} an installed
    // product gives {false, true, true} and returns true; the same call again returns false.
    const SInstallButtons before = buttons;
    if (installed) {
        if (!(firstTime && buttons.uninstall))
            buttons = {false, true, true};
    } else if (firstTime || buttons.uninstall) {
        buttons = {true, false, false};
    }
    return buttons != before;
}

/*
 * Works out which two settings files the custom actions use and where in them the identifier lies.
 * The root read from DPKG_ROOT is passed to InstallerSettingsFiles, and the registry object is
 * built over the two paths that come back. The key path and value name are asked of the program's
 * settings store, so the installer and the program look in the same place.
 */
#include "installer/InstallerSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "core/settings/QSettingsRegistry.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/SettingsTable.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The program reads the installer's identifier as its setting 2.
constexpr int INSTALL_ID_SETTING = 2;

// The file the program's own registry uses for scope.
QString ProgramSettingsFile(QSettings::Scope scope)
{
    return QSettings(QSettings::NativeFormat, scope, QLatin1StringView(kCompanyName), QLatin1StringView(kProductName))
        .fileName();
}

QString BelowRoot(const QString &root, const QString &path)
{
    // With root "/mnt/t" and path "/etc/x.conf" the join gives "/mnt/t//etc/x.conf"; cleanPath
    // removes the doubled slash.
    return root.isEmpty() ? path : QDir::cleanPath(root + u'/' + path);
}

} // namespace

std::optional<QString> InstallationRootFromEnvironment()
{
    const QString root = qEnvironmentVariable("DPKG_ROOT");
    // Empty text and nullopt mean different things to callers: the first goes on with the running
    // system, the second stops the work.
    if (root.isEmpty())
        return QString();
    const QFileInfo info(root);
    if (!info.isAbsolute() || !info.isDir())
        return std::nullopt;
    return QDir::cleanPath(root);
}

SInstallerSettingsFiles InstallerSettingsFiles(const QString &root)
{
    return {BelowRoot(root, ProgramSettingsFile(QSettings::UserScope)),
        BelowRoot(root, ProgramSettingsFile(QSettings::SystemScope))};
}

std::unique_ptr<IRegistry> OpenInstallerRegistry(const QString &root)
{
    const SInstallerSettingsFiles files = InstallerSettingsFiles(root);
    return std::make_unique<CQSettingsRegistry>(files.user, files.machine);
}

QString ProductKeyPath()
{
    QString path;
    RegistryRoot root = RegistryRoot::CurrentUser;
    // The root the store reports is dropped; InstallIdRoot chooses it from the installer's data.
    CSettingsStore().GetKeyForId(INSTALL_ID_SETTING, path, root);
    return path;
}

QString InstallIdValueName()
{
    return CSettingsStore().GetValueName(INSTALL_ID_SETTING);
}

RegistryRoot InstallIdRoot(const QString &customActionData)
{
    // The whole text must match, so "01" or "1 " selects CurrentUser, as empty data does.
    return customActionData.compare(u"1"_s, Qt::CaseInsensitive) == 0 ? RegistryRoot::LocalMachine
                                                                      : RegistryRoot::CurrentUser;
}

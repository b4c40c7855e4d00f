#include "update/UpdaterIni.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include "platform/profile/ProfileFile.h"
#include "update/IniText.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kGeneral = u"General"_s;

const QString kOptionNames[UPDATER_OPTION_COUNT] = {
    u"Silent"_s,
    u"LaunchApp"_s,
    u"IgnoreReadOnly"_s,
    u"IgnoreDates"_s,
    u"IgnoreVersions"_s,
    u"ForceAll"_s,
    u"NoFinishDialog"_s,
    u"NoDeleteArchive"_s,
    u"NoDeleteIni"_s,
    u"AllowRestrictedUsers"_s,
};

// A string key and the member of Owner that holds it.
template <class Owner>
struct SStringKey
{
    QString name;
    QString Owner::*member;
};

// The string keys in the order the main program writes them.
const SStringKey<SUpdaterIni> kStringKeys[] = {
    {u"Archive"_s, &SUpdaterIni::archive},
    {u"Dat"_s, &SUpdaterIni::dat},
    {u"CurrentVersion"_s, &SUpdaterIni::currentVersion},
    {u"PackageVersion"_s, &SUpdaterIni::packageVersion},
    {u"ProductCode"_s, &SUpdaterIni::productCode},
    {u"ProductNameShort"_s, &SUpdaterIni::productNameShort},
    {u"ProductNameLong"_s, &SUpdaterIni::productNameLong},
    {u"ParentModule"_s, &SUpdaterIni::parentModule},
    {u"LibraryDir"_s, &SUpdaterIni::libraryDir},
    {u"SharedLibraryDir"_s, &SUpdaterIni::sharedLibraryDir},
};

// The session's keys, in the order they are written.
const SStringKey<SUserSession> kSessionKeys[] = {
    {u"SettingsFile"_s, &SUserSession::settingsFile},
    {u"Display"_s, &SUserSession::display},
    {u"XAuthority"_s, &SUserSession::xAuthority},
    {u"WaylandDisplay"_s, &SUserSession::waylandDisplay},
    {u"RuntimeDir"_s, &SUserSession::runtimeFolder},
    {u"ConfigHome"_s, &SUserSession::configHome},
    {u"SessionBus"_s, &SUserSession::sessionBus},
};

bool MakeWritable(const QString &path, QString *reason)
{
    // The permission bits, not access(): the owner's write bit is what "read-only" means here.
    const QFileInfo info(path);
    if (!info.exists() || info.permissions().testFlag(QFileDevice::WriteOwner))
        return true;
    if (QFile::setPermissions(path, info.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser))
        return true;
    if (reason)
        *reason = u"%1 is read-only and cannot be made writable"_s.arg(path);
    return false;
}

} // namespace

QString UpdaterOptionName(int id)
{
    return id >= 0 && id < UPDATER_OPTION_COUNT ? kOptionNames[id] : QString();
}

std::optional<UpdaterOption> FindUpdaterOption(const QString &name)
{
    for (int id = 0; id < UPDATER_OPTION_COUNT; ++id) {
        if (name.compare(kOptionNames[id], Qt::CaseInsensitive) == 0)
            return static_cast<UpdaterOption>(id);
    }
    return std::nullopt;
}

bool WriteUpdaterIni(const QString &path, const SUpdaterIni &ini, QString *reason)
{
    if (!MakeWritable(path, reason))
        return false;
    CProfileFile file;
    if (!file.Load(path, reason))
        return false;
    bool ok = true;
    const auto write = [&](const QString &key, const QString &value) {
        if (ok)
            ok = file.WriteString(kGeneral, key, value, reason);
    };
    for (const SStringKey<SUpdaterIni> &key : kStringKeys) {
        const QString &value = ini.*key.member;
        if (key.member == &SUpdaterIni::dat && value.isEmpty())
            file.DeleteKey(kGeneral, key.name);
        else
            write(key.name, value);
    }
    for (const UpdaterOption option : {UpdaterOption::AllowRestrictedUsers, UpdaterOption::LaunchApp}) {
        const QString name = UpdaterOptionName(static_cast<int>(option));
        if (ini.Option(option))
            write(name, QString::number(ini.options[static_cast<int>(option)]));
        else
            file.DeleteKey(kGeneral, name);
    }
    if (ini.newUpdater.isEmpty())
        file.DeleteKey(kGeneral, u"NewUpdater"_s);
    else
        write(u"NewUpdater"_s, ini.newUpdater);
    write(u"PackageSignature"_s, ini.packageSignature);
    write(u"ArchiveDigest"_s, ini.archiveDigest);
    // An unset value leaves no key, so that none of an earlier hand-over stays in its place.
    for (const SStringKey<SUserSession> &key : kSessionKeys) {
        const QString &value = ini.session.*key.member;
        if (value.isEmpty())
            file.DeleteKey(kGeneral, key.name);
        else
            write(key.name, value);
    }
    for (int id = 0; id < UPDATER_OPTION_COUNT; ++id) {
        const auto option = static_cast<UpdaterOption>(id);
        if (option != UpdaterOption::AllowRestrictedUsers && option != UpdaterOption::LaunchApp && ini.Option(option))
            write(kOptionNames[id], QString::number(ini.options[id]));
    }
    return ok && file.Save(reason);
}

std::optional<QString> ComputeArchiveDigest(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file) || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return QString::fromLatin1(hash.result().toHex().toUpper());
}

std::optional<SUpdaterIni> ReadUpdaterIni(const QString &path)
{
    CProfileFile file;
    if (!QFileInfo(path).isFile() || !file.Load(path))
        return std::nullopt;
    const auto text = [&file](const QString &key) { return file.GetString(kGeneral, key, {}, UPDATE_INI_BUFFER); };
    SUpdaterIni ini;
    for (int id = 0; id < UPDATER_OPTION_COUNT; ++id) {
        const QString value = text(kOptionNames[id]);
        if (!value.isEmpty()) {
            ini.options[id] = ScanUnsigned(value);
            ini.optionPresent[id] = true;
        }
    }
    for (const SStringKey<SUpdaterIni> &key : kStringKeys)
        ini.*key.member = text(key.name);
    ini.newUpdater = text(u"NewUpdater"_s);
    ini.packageSignature = text(u"PackageSignature"_s);
    ini.archiveDigest = text(u"ArchiveDigest"_s);
    for (const SStringKey<SUserSession> &key : kSessionKeys)
        ini.session.*key.member = text(key.name);
    return ini;
}

QStringList ParseUpdaterSwitches(const QString &text, QStringList *unknown)
{
    QStringList switches;
    for (const QString &trimmed : text.simplified().split(u' ', Qt::SkipEmptyParts)) {
        const bool isSwitch = trimmed.size() > 1 && (trimmed[0] == u'/' || trimmed[0] == u'-');
        const std::optional<UpdaterOption> option = isSwitch ? FindUpdaterOption(trimmed.mid(1)) : std::nullopt;
        if (option)
            switches.append(u"/"_s + UpdaterOptionName(static_cast<int>(*option)));
        else if (unknown)
            unknown->append(trimmed);
    }
    return switches;
}

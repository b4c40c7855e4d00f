/*
 * Keeps registry-style keys and values in two settings files, one for the machine and one for the
 * user. Key paths become settings groups, and each value is stored as a string whose prefix tells
 * numbers from text. Reads go through ReadStored, which hands the raw string to ReadText or
 * ReadNumber for decoding. Writes take their settings object from ForWriting and end in Commit, so
 * each one reports whether its change reached the file.
 */
#include "core/settings/QSettingsRegistry.h"

#include <QSettings>
#include <QVariant>

#include "core/services/Logging.h"
#include "core/settings/SettingsTable.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kNumberMark = u"dword:"_s;
const QString kTextMark = u"sz:"_s;
// Keeps a key with no values in the file; never a value name.
const QString kKeyMarker = u"."_s;

QString GroupPath(const QString &keyPath)
{
    QString path = keyPath;
    path.replace(u'\\', u'/');
    return path;
}

// A slash or backslash in a name would place the value in a subkey, and the marker's name is
// reserved, so both are refused along with an empty name.
bool IsPlainName(const QString &name)
{
    return !name.isEmpty() && name != kKeyMarker && !name.contains(u'/') && !name.contains(u'\\');
}

QString ValuePath(const QString &keyPath, const QString &name)
{
    return GroupPath(keyPath) + u'/' + name;
}

// Text that itself begins with a mark gets "sz:" in front, so it cannot be taken for a number:
// "dword:5" is stored as "sz:dword:5". ReadText strips one mark, so "sz:x" also survives the round
// trip.
QString EncodeText(const QString &text)
{
    if (text.startsWith(kNumberMark) || text.startsWith(kTextMark))
        return kTextMark + text;
    return text;
}

// Eight hex digits, zero-padded: 255 becomes "dword:000000ff".
QString EncodeNumber(quint32 number)
{
    return kNumberMark + QString::number(number, 16).rightJustified(8, u'0');
}

// The marker counts as content, which is how a key without values still exists. The group must be
// closed again because the settings object is shared and an open group would prefix every later
// path.
bool HasContent(QSettings &settings, const QString &group)
{
    settings.beginGroup(group);
    const bool content = !settings.childKeys().isEmpty() || !settings.childGroups().isEmpty();
    settings.endGroup();
    return content;
}

} // namespace

CQSettingsRegistry::CQSettingsRegistry()
    : m_user(std::make_unique<QSettings>(QSettings::NativeFormat,
        QSettings::UserScope,
        QLatin1StringView(kCompanyName),
        QLatin1StringView(kProductName)))
    , m_machine(std::make_unique<QSettings>(QSettings::NativeFormat,
          QSettings::SystemScope,
          QLatin1StringView(kCompanyName),
          QLatin1StringView(kProductName)))
{
    // Each root is exactly one file: the user's values must not show through from the machine's.
    m_user->setFallbacksEnabled(false);
    m_machine->setFallbacksEnabled(false);
}

CQSettingsRegistry::CQSettingsRegistry(const QString &userFile, const QString &machineFile)
    : m_user(std::make_unique<QSettings>(userFile, QSettings::IniFormat))
    , m_machine(std::make_unique<QSettings>(machineFile, QSettings::IniFormat))
{
}

CQSettingsRegistry::~CQSettingsRegistry() = default;

// Any root other than LocalMachine is served from the user's file.
QSettings &CQSettingsRegistry::Scope(RegistryRoot root) const
{
    return root == RegistryRoot::LocalMachine ? *m_machine : *m_user;
}

bool CQSettingsRegistry::KeyExists(RegistryRoot root, const QString &keyPath) const
{
    return HasContent(Scope(root), GroupPath(keyPath));
}

bool CQSettingsRegistry::CreateKey(RegistryRoot root, const QString &keyPath)
{
    QSettings &settings = ForWriting(root);
    // A key that holds only subkeys already exists and needs no marker.
    if (HasContent(settings, GroupPath(keyPath)))
        return true;
    settings.setValue(ValuePath(keyPath, kKeyMarker), QString());
    return Commit(settings);
}

std::optional<QString> CQSettingsRegistry::ReadStored(
    RegistryRoot root, const QString &keyPath, const QString &name) const
{
    if (!IsPlainName(name))
        return std::nullopt;
    // A missing value comes back as an invalid variant, so the type check below covers absence
    // too.
    const QVariant value = Scope(root).value(ValuePath(keyPath, name));
    // A hand-edited value with commas reads as a list: it is neither of our kinds.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<QString> CQSettingsRegistry::ReadText(
    RegistryRoot root, const QString &keyPath, const QString &name) const
{
    const std::optional<QString> stored = ReadStored(root, keyPath, name);
    if (!stored || stored->startsWith(kNumberMark))
        return std::nullopt;
    if (stored->startsWith(kTextMark))
        return stored->mid(kTextMark.size());
    return stored;
}

std::optional<quint32> CQSettingsRegistry::ReadNumber(
    RegistryRoot root, const QString &keyPath, const QString &name) const
{
    const std::optional<QString> stored = ReadStored(root, keyPath, name);
    if (!stored || !stored->startsWith(kNumberMark))
        return std::nullopt;
    const QStringView digits = QStringView(*stored).mid(kNumberMark.size());
    bool ok = false;
    const quint32 number = digits.toUInt(&ok, 16);
    // The length check also refuses extra leading zeros, which would still convert:
    // "dword:0000000ff" has nine digits and is no number.
    if (!ok || digits.size() > 8)
        return std::nullopt;
    return number;
}

bool CQSettingsRegistry::WriteStored(
    RegistryRoot root, const QString &keyPath, const QString &name, const QString &stored)
{
    if (!IsPlainName(name))
        return false;
    QSettings &settings = ForWriting(root);
    settings.setValue(ValuePath(keyPath, name), stored);
    return Commit(settings);
}

bool CQSettingsRegistry::WriteText(RegistryRoot root, const QString &keyPath, const QString &name, const QString &text)
{
    return WriteStored(root, keyPath, name, EncodeText(text));
}

bool CQSettingsRegistry::WriteNumber(RegistryRoot root, const QString &keyPath, const QString &name, quint32 number)
{
    return WriteStored(root, keyPath, name, EncodeNumber(number));
}

bool CQSettingsRegistry::DeleteValue(RegistryRoot root, const QString &keyPath, const QString &name)
{
    if (!IsPlainName(name))
        return false;
    QSettings &settings = ForWriting(root);
    const QString path = ValuePath(keyPath, name);
    // A value that is not there counts as deleted, and nothing is written.
    if (!settings.contains(path))
        return true;

    // Removing a setting also removes everything below it, but in a registry a subkey of the same
    // name is not part of the value: keep it.
    settings.beginGroup(path);
    // Keys are listed relative to the open group. Deleting value "a" beside a setting "a/b" saves
    // "b" here, and the loop after the removal writes "a/b" back.
    QList<std::pair<QString, QVariant>> subkeyValues;
    for (const QString &key : settings.allKeys())
        subkeyValues.append({key, settings.value(key)});
    settings.endGroup();

    settings.remove(path);
    for (const auto &[key, value] : subkeyValues)
        settings.setValue(path + u'/' + key, value);
    // Deleting the last value must not delete its key, so an emptied key gets the marker.
    if (!HasContent(settings, GroupPath(keyPath)))
        settings.setValue(ValuePath(keyPath, kKeyMarker), QString());
    return Commit(settings);
}

// May destroy and replace the root's settings object, so a reference obtained earlier for the same
// root must not be used after this call.
QSettings &CQSettingsRegistry::ForWriting(RegistryRoot root)
{
    std::unique_ptr<QSettings> &settings = root == RegistryRoot::LocalMachine ? m_machine : m_user;
    // A settings object goes on reporting its first error for good. A fresh one on the same file lets
    // a write that succeeds now say so; changes that could not be stored before are stored with it.
    if (settings->status() != QSettings::NoError)
        settings = std::make_unique<QSettings>(settings->fileName(), settings->format());
    return *settings;
}

bool CQSettingsRegistry::Commit(QSettings &settings)
{
    // Writing out at once makes the status below tell the outcome of this change; otherwise a
    // failure would surface only later.
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    qCWarning(lcSettings) << "cannot write the settings file" << settings.fileName();
    return false;
}

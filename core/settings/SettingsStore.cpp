/*
 * Reads and writes the program's options by number, joining the settings table (kind, value name,
 * default, key range) with a registry. A read tries the override, then the user's key for a
 * machine-wide id, then the id's own root, and last the built-in default. A write ends in the
 * override map or in the user's key. A registry passed to a constructor is only pointed to, so it
 * must outlive the store. The free functions at the end decide which store callers get.
 */
#include "core/settings/SettingsStore.h"

#include <QStandardPaths>

#include <cstring>

#include "core/services/PlatformProfile.h"
#include "core/settings/SettingsTable.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Texts were read into a buffer of 260 bytes, the terminating zero included; longer values are cut.
constexpr qsizetype kMaxTextLength = 259;

CSettingsStore *g_store = nullptr;

QString BaseKey()
{
    return u"Software\\%1\\%2\\%3"_s.arg(
        QLatin1StringView(kCompanyName), QLatin1StringView(kProductName), QLatin1StringView(kProductVersion));
}

// No installer writes a library folder here, so one under the user's data folder stands in. The
// generic location does not depend on the application name, which the updaters share the store with.
QString DefaultLibraryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/'
        + QLatin1StringView(kProductName) + u"/Library"_s;
}

// Guards the dereferences in GetValue and GetDefault: a number id needs number and a text id needs
// text. A key id passes with both null, and a pointer of the other kind is ignored.
bool HasValueFor(const SSettingDef &def, const int *number, const QString *text)
{
    return (def.type != SettingType::Number || number) && (def.type != SettingType::Text || text);
}

} // namespace

CSettingsStore::CSettingsStore()
    : CSettingsStore(GetPlatformProfile().colorDepth)
{
}

CSettingsStore::CSettingsStore(IRegistry &registry)
    : CSettingsStore(registry, GetPlatformProfile().colorDepth)
{
}

CSettingsStore::CSettingsStore(IRegistry &registry, int colorDepth)
    : CSettingsStore(colorDepth)
{
    m_registry = &registry;
}

// Leaves m_registry null, which makes Registry() ask GetRegistry at each call. The key paths are
// built once, in the order of SettingKeyRanges, because GetKeyForId uses a range's position as the
// index into them.
CSettingsStore::CSettingsStore(int colorDepth)
    : m_colorDepth(colorDepth)
{
    const QString base = BaseKey();
    for (const SSettingKeyRange &range : SettingKeyRanges())
        m_keyPaths.append(range.subkey ? u"%1\\%2"_s.arg(base, QLatin1StringView(range.subkey)) : base);
}

IRegistry &CSettingsStore::Registry() const
{
    return m_registry ? *m_registry : GetRegistry();
}

bool CSettingsStore::GetValue(
    int id, int *number, QString *text, int index, std::optional<RegistryRoot> root, bool useDefault)
{
    const SSettingDef *def = FindSettingDef(id);
    if (!def || !HasValueFor(*def, number, text))
        return false;

    // An override answers only in the id's own kind.
    const bool isNumber = def->type == SettingType::Number;
    const bool isText = def->type == SettingType::Text;
    // This comes before the root is considered, so an override also answers a caller that names a
    // root. Overrides carry no index either: one value serves every index of the id.
    if ((isNumber || isText) && FindOverride(id, isNumber ? number : nullptr, isText ? text : nullptr))
        return true;

    QString keyPath;
    RegistryRoot idRoot = RegistryRoot::CurrentUser;
    // The result needs no check, since the table asserts at compile time that each defined id lies
    // in a key range.
    GetKeyForId(id, keyPath, idRoot);
    // The inner call names a root, so it goes no deeper, and it turns the default off, which would
    // otherwise hide the machine's stored value. For id 145 a stored 0 in the user's key answers
    // at once; with nothing there, the machine's key is read next.
    if (!root && idRoot == RegistryRoot::LocalMachine
        && GetValue(id, number, text, index, RegistryRoot::CurrentUser, false))
        return true;
    const RegistryRoot from = root.value_or(idRoot);
    const QString name = GetValueName(id, index);

    switch (def->type) {
    case SettingType::Key:
        return Registry().KeyExists(from, keyPath);
    case SettingType::Number:
        // Written before the read, so number is defined even when nothing is stored and useDefault
        // is false.
        GetDefault(id, number, nullptr);
        if (const std::optional<quint32> stored = Registry().ReadNumber(from, keyPath, name)) {
            *number = static_cast<int>(*stored);
            return true;
        }
        return useDefault;
    case SettingType::Text:
        // A missing key reads as a missing value, so the answer does not depend on whether some
        // other value happens to have created the key.
        if (const std::optional<QString> stored = Registry().ReadText(from, keyPath, name)) {
            *text = stored->left(kMaxTextLength);
            return true;
        }
        // With useDefault false GetDefault is not called, so text keeps what the caller had in it.
        return useDefault && GetDefault(id, nullptr, text);
    }
    return false;
}

bool CSettingsStore::SetValue(int id, const int *number, const QString *text, int index, bool inMemory)
{
    const SSettingDef *def = FindSettingDef(id);
    if (!def)
        return false;
    // In memory the index plays no part and the registry is not touched.
    if (inMemory || m_writesInMemory) {
        SetOverride(id, number, text);
        return true;
    }

    // Machine-wide settings are written to the user's key as well: the machine's is not the user's
    // to change, and reads look at the user's key first.
    QString keyPath;
    RegistryRoot idRoot = RegistryRoot::CurrentUser;
    GetKeyForId(id, keyPath, idRoot);
    IRegistry &registry = Registry();
    const QString name = GetValueName(id, index);
    switch (def->type) {
    case SettingType::Key:
        return registry.CreateKey(RegistryRoot::CurrentUser, keyPath);
    case SettingType::Number:
        // The cast keeps the bits: -1 is stored as 4294967295, and the cast in GetValue turns it
        // back into -1.
        if (number)
            return registry.WriteNumber(RegistryRoot::CurrentUser, keyPath, name, static_cast<quint32>(*number));
        break;
    case SettingType::Text:
        if (text)
            return registry.WriteText(RegistryRoot::CurrentUser, keyPath, name, *text);
        break;
    }
    // No value: the value goes and its key stays, created as a write would create it.
    return registry.CreateKey(RegistryRoot::CurrentUser, keyPath)
        && registry.DeleteValue(RegistryRoot::CurrentUser, keyPath, name);
}

int CSettingsStore::GetNumber(int id, int index)
{
    int number = 0;
    GetValue(id, &number, nullptr, index);
    return number;
}

QString CSettingsStore::GetText(int id, int index)
{
    QString text;
    GetValue(id, nullptr, &text, index);
    return text;
}

// The index is ignored, so all numbered values of one id share a default.
bool CSettingsStore::GetDefault(int id, int *number, QString *text, int) const
{
    const SSettingDef *def = FindSettingDef(id);
    if (!def || !HasValueFor(*def, number, text))
        return false;

    switch (def->rule) {
    case SettingDefault::None:
        return def->type == SettingType::Key;
    case SettingDefault::Fixed:
        if (def->type == SettingType::Number)
            *number = def->number;
        else
            *text = QLatin1StringView(def->text);
        return true;
    case SettingDefault::OnNT6:
        *number = IsWindowsNT6() ? 1 : 0;
        return true;
    // Id 42 gives 0xC0C0C0 at 8 bits per pixel and 0xE4E4E4 at 24.
    case SettingDefault::ByColorDepth:
        *number = m_colorDepth <= 8 ? def->lowColorNumber : def->number;
        return true;
    case SettingDefault::UserLibraryFolder:
        *text = DefaultLibraryFolder();
        return true;
    }
    return false;
}

bool CSettingsStore::GetKeyForId(int id, QString &path, RegistryRoot &root) const
{
    const SSettingKeyRange *range = FindSettingKeyRange(id);
    if (!range)
        return false;
    // The distance from the start of the range table is the path's index: id 100 lies in the third
    // range, so the path is m_keyPaths.at(2).
    path = m_keyPaths.at(range - SettingKeyRanges().data());
    root = range->root;
    return true;
}

// A name with a "%" is a pattern, and a negative index fills it as 0: id 142 gives "Lang03Name"
// for index 3 and "Lang00Name" for -1. Other names get the index appended: id 132 gives
// "ColumnWidth4" for 4 and plain "ColumnWidth" for -1.
QString CSettingsStore::GetValueName(int id, int index) const
{
    const SSettingDef *def = FindSettingDef(id);
    if (!def || def->type == SettingType::Key)
        return {};
    const bool isPattern = std::strchr(def->valueName, '%') != nullptr;
    if (isPattern)
        return QString::asprintf(def->valueName, index < 0 ? 0 : index);
    const QString name = QLatin1StringView(def->valueName);
    return index < 0 ? name : name + QString::number(index);
}

bool CSettingsStore::SetValueForRunAndStore(int id, const int *number, const QString *text)
{
    if (!SetValue(id, number, text))
        return false;
    // Cleared only after the write succeeded, so a failed write leaves the run's value alone.
    // While writes stay in memory, SetValue has just made the new value the override, and clearing
    // it would lose it.
    if (!m_writesInMemory)
        SetOverride(id, nullptr, nullptr);
    return true;
}

bool CSettingsStore::FindOverride(int id, int *number, QString *text) const
{
    const auto it = m_overrides.find(id);
    if (it == m_overrides.end())
        return false;
    const SOverride &value = it->second;
    // An override of the other kind counts as none, and the caller goes on to the stored value.
    if (value.isText) {
        if (!text)
            return false;
        *text = value.text;
    } else {
        if (!number)
            return false;
        *number = value.number;
    }
    return true;
}

void CSettingsStore::SetOverride(int id, const int *number, const QString *text)
{
    // Erasing first means that an unknown id or two null pointers end with no override. When both
    // pointers are given, the text wins.
    m_overrides.erase(id);
    if (!FindSettingDef(id))
        return;
    if (text)
        m_overrides[id] = {true, *text, 0};
    else if (number)
        m_overrides[id] = {false, {}, *number};
}

QString CSettingsStore::GetCompanyKey()
{
    return QLatin1StringView(kCompanyName);
}

QString CSettingsStore::GetProfileName()
{
    return u"%1\\%2"_s.arg(QLatin1StringView(kProductName), QLatin1StringView(kProductVersion));
}

CSettingsStore &GetSettingsStore()
{
    if (g_store)
        return *g_store;
    static CSettingsStore store;
    return store;
}

// Callers that nest must hand back the returned pointer in reverse order, or a store that is
// already gone could stay in place.
CSettingsStore *InstallSettingsStore(CSettingsStore *store)
{
    CSettingsStore *previous = g_store;
    g_store = store;
    return previous;
}

/*
 * Lets given setting values win over the stored ones while one object lives. Add checks and
 * collects the assignments; Install turns each id into a key path and value name through the
 * settings store and puts an overlay in front of the current registry; the destructor puts the
 * former registry back. Values must be added before Install, because the overlay gets its own list
 * and a second Install does nothing.
 */
#include "app/RenderSettings.h"

#include "core/settings/Registry.h"
#include "core/settings/SettingsStore.h"

namespace {

constexpr int SETTING_SHOW_POST_ASSESSMENT = 23;
constexpr int SETTING_ACTIVE_DICTIONARY = 103;

} // namespace

// Answers reads of the given values' names under their keys, in both roots; everything else, writes
// included, goes to the registry beneath.
class CRenderSettings::CRegistryOverlay final : public IRegistry
{
public:
    struct SValue
    {
        QString keyPath;
        QString name;
        bool isNumber;
        QString text;
    };

    CRegistryOverlay(IRegistry &below, QList<SValue> values)
        : m_below(below)
        , m_values(std::move(values))
    {
    }

    bool KeyExists(RegistryRoot root, const QString &keyPath) const override { return m_below.KeyExists(root, keyPath); }
    bool CreateKey(RegistryRoot root, const QString &keyPath) override { return m_below.CreateKey(root, keyPath); }
    std::optional<QString> ReadText(RegistryRoot root, const QString &keyPath, const QString &name) const override
    {
        // A number asked for as text reads as absent and does not fall through, so the stored
        // value stays hidden whichever kind is asked for.
        if (const SValue *value = Find(keyPath, name))
            return value->isNumber ? std::nullopt : std::optional<QString>(value->text);
        return m_below.ReadText(root, keyPath, name);
    }
    std::optional<quint32> ReadNumber(RegistryRoot root, const QString &keyPath, const QString &name) const override
    {
        // Add has already checked that the text parses as an int. A negative one wraps: "-1" reads
        // as 4294967295.
        if (const SValue *value = Find(keyPath, name))
            return value->isNumber ? std::optional<quint32>(quint32(value->text.toInt())) : std::nullopt;
        return m_below.ReadNumber(root, keyPath, name);
    }
    bool WriteText(RegistryRoot root, const QString &keyPath, const QString &name, const QString &text) override
    {
        return m_below.WriteText(root, keyPath, name, text);
    }
    bool WriteNumber(RegistryRoot root, const QString &keyPath, const QString &name, quint32 number) override
    {
        return m_below.WriteNumber(root, keyPath, name, number);
    }
    bool DeleteValue(RegistryRoot root, const QString &keyPath, const QString &name) override
    {
        return m_below.DeleteValue(root, keyPath, name);
    }

private:
    // The first match wins, so of two assignments to one id the earlier holds. The pointer leads
    // into m_values, which does not change after construction.
    const SValue *Find(const QString &keyPath, const QString &name) const
    {
        for (const SValue &value : m_values) {
            if (value.keyPath.compare(keyPath, Qt::CaseInsensitive) == 0
                && value.name.compare(name, Qt::CaseInsensitive) == 0)
                return &value;
        }
        return nullptr;
    }

    // Not owned: the registry beneath must outlive the overlay.
    IRegistry &m_below;
    QList<SValue> m_values;
};

CRenderSettings::CRenderSettings() = default;

CRenderSettings::~CRenderSettings()
{
    // Runs before the members are destroyed, so the overlay is out of use by the time it is
    // deleted. Without an overlay nothing was installed and there is nothing to put back.
    if (m_overlay)
        InstallRegistry(m_previous);
}

bool CRenderSettings::Add(const QString &assignment)
{
    // Splits at the first equals sign: "103=A=B" gives id 103 and the value "A=B". Without a sign
    // the index is -1 and left() returns the whole text, so a bare "23" would pass as an id; the
    // test for equals < 0 turns it away.
    const qsizetype equals = assignment.indexOf(u'=');
    bool isId = false;
    const int id = assignment.left(equals).toInt(&isId);
    if (equals < 0 || !isId || (id != SETTING_SHOW_POST_ASSESSMENT && id != SETTING_ACTIVE_DICTIONARY))
        return false;
    const QString value = assignment.mid(equals + 1);
    if (id == SETTING_SHOW_POST_ASSESSMENT) {
        bool isNumber = false;
        // Only the flag matters here. "23=" is refused, as no digits follow, while "103=" is taken
        // with an empty value.
        value.toInt(&isNumber);
        if (!isNumber)
            return false;
    }
    m_values.append({id, value});
    return true;
}

void CRenderSettings::Install()
{
    if (m_values.isEmpty() || m_overlay)
        return;
    CSettingsStore &store = GetSettingsStore();
    QList<CRegistryOverlay::SValue> values;
    for (const auto &[id, value] : m_values) {
        QString keyPath;
        RegistryRoot root = RegistryRoot::CurrentUser;
        // The root is not passed on, since the overlay matches by path and name alone.
        store.GetKeyForId(id, keyPath, root);
        values.append({keyPath, store.GetValueName(id), id == SETTING_SHOW_POST_ASSESSMENT, value});
    }
    m_overlay = std::make_unique<CRegistryOverlay>(GetRegistry(), std::move(values));
    m_previous = InstallRegistry(m_overlay.get());
}

void CRenderSettings::ClearDocumentOverrides() const
{
    // Goes over the given ids only, so a setting that was not given keeps its override.
    for (const auto &[id, value] : m_values)
        GetSettingsStore().SetValue(id, nullptr, nullptr, -1, true);
}

#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>

#include "core/settings/Registry.h"

// Every persistent option of the program, addressed by its number. The store knows for each number
// the key and value name it is kept under, its kind (text, number, or a key without value) and its
// built-in default. Machine-wide settings are read from the user's key first, so a user's own value
// shadows the machine's; every write goes to the user's key. In-memory overrides shadow what is
// stored for the rest of the run (an open analysis uses them for options of its own).
//
// An id the table does not define reads and writes nothing: every call answers false.
// The store has no lock: it serves the user-interface thread only.
class CSettingsStore
{
public:
    // Over the registry in place (GetRegistry), looked up at every call.
    CSettingsStore();
    // Over the given registry; colorDepth (bits per pixel) chooses three colour defaults.
    explicit CSettingsStore(IRegistry &registry);
    CSettingsStore(IRegistry &registry, int colorDepth);

    // Reads a setting: pass number for a number id, text for a text id, neither for a key id (true
    // when the key exists). index -1 for plain names, else it fills the "%02d" of the name or is
    // appended to it. root replaces the id's own root. With useDefault a value that is not stored
    // gives the built-in default; a number always holds the default after a failed read, and a text
    // id without default leaves text as it was.
    bool GetValue(int id,
        int *number,
        QString *text,
        int index = -1,
        std::optional<RegistryRoot> root = std::nullopt,
        bool useDefault = true);

    // Stores a setting in the user's key, or only for this run when inMemory is set. Without a value of
    // the id's kind the stored value is deleted; in memory, both pointers null clear the override.
    // False when the value could not be stored.
    bool SetValue(int id, const int *number, const QString *text, int index = -1, bool inMemory = false);
    // Stores a setting and makes it this run's value as well: an override the run holds for the id gives
    // way (a user's explicit choice outranks a choice made for one analysis). While writes are kept in
    // memory, the value becomes the override instead.
    bool SetValueForRunAndStore(int id, const int *number, const QString *text);

    // While set, every write of SetValue stays in memory for the rest of the run, as if inMemory were
    // given: a run that must leave the user's settings as they were can still use code that records
    // choices.
    void KeepWritesInMemory(bool keep) { m_writesInMemory = keep; }
    bool KeepsWritesInMemory() const { return m_writesInMemory; }

    // The stored number or text, or the default; 0 or an empty text for an id of another kind.
    int GetNumber(int id, int index = -1);
    QString GetText(int id, int index = -1);

    // The built-in default; false for a text id without one (text stays as it was).
    bool GetDefault(int id, int *number, QString *text, int index = -1) const;

    // The key path and root the id is kept under; false for an id outside every key range.
    bool GetKeyForId(int id, QString &path, RegistryRoot &root) const;
    QString GetValueName(int id, int index = -1) const;

    // The override of the kind asked for (number or text pointer given).
    bool FindOverride(int id, int *number, QString *text) const;
    // Replaces the id's override with a text one, else a number one; neither clears it.
    void SetOverride(int id, const int *number, const QString *text);

    // The registry key and profile name the application framework keeps its own sections under.
    static QString GetCompanyKey();
    static QString GetProfileName();

private:
    struct SOverride
    {
        bool isText = false;
        QString text;
        int number = 0;
    };

    explicit CSettingsStore(int colorDepth);
    IRegistry &Registry() const;

    IRegistry *m_registry = nullptr;
    QStringList m_keyPaths; // one per key range
    std::map<int, SOverride> m_overrides;
    int m_colorDepth;
    bool m_writesInMemory = false;
};

// The store in place: the installed one, else the program's own over the system registry.
CSettingsStore &GetSettingsStore();

// Installs store (not owned; nullptr restores the default) and returns the one it replaces.
CSettingsStore *InstallSettingsStore(CSettingsStore *store);

#pragma once

#include <QString>

#include "core/settings/QSettingsRegistry.h"
#include "core/settings/SettingsStore.h"
#include "platform/storage/TempFolders.h"

// For tests: installs a registry kept in two settings files of a fresh temporary folder and a settings
// store over it for the lifetime of the guard, then restores what was installed before. Nothing a test
// writes reaches the user's real settings or the next test.
class CScopedSettingsStore
{
public:
    CScopedSettingsStore();
    ~CScopedSettingsStore();
    CScopedSettingsStore(const CScopedSettingsStore &) = delete;
    CScopedSettingsStore &operator=(const CScopedSettingsStore &) = delete;

    CSettingsStore &Store() { return m_store; }
    IRegistry &Registry() { return m_registry; }
    QString UserFile() const;
    QString MachineFile() const;

private:
    CMarkedTempFolder m_folder; // a killed run leaves it for the next start to remove
    CQSettingsRegistry m_registry;
    CSettingsStore m_store;
    IRegistry *m_previousRegistry;
    CSettingsStore *m_previousStore;
};

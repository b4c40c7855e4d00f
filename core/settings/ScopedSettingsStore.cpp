/*
 * Puts a temporary registry and store in place while the guard lives. Members are built in
 * declaration order, so folder, registry and store exist before installation; the destructor puts
 * the previous ones back before they go.
 */
#include "core/settings/ScopedSettingsStore.h"

using namespace Qt::Literals::StringLiterals;

CScopedSettingsStore::CScopedSettingsStore()
    : m_registry(m_folder.FilePath(u"user.ini"_s), m_folder.FilePath(u"machine.ini"_s))
    , m_store(m_registry)
    , m_previousRegistry(InstallRegistry(&m_registry))
    , m_previousStore(InstallSettingsStore(&m_store))
{
}

CScopedSettingsStore::~CScopedSettingsStore()
{
    InstallSettingsStore(m_previousStore);
    InstallRegistry(m_previousRegistry);
}

QString CScopedSettingsStore::UserFile() const
{
    return m_folder.FilePath(u"user.ini"_s);
}

QString CScopedSettingsStore::MachineFile() const
{
    return m_folder.FilePath(u"machine.ini"_s);
}

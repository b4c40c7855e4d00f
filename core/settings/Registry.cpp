/*
 * Chooses the registry the program works with: an installed one comes first, else a registry over
 * the settings files, built on first need and reused afterwards.
 */
#include "core/settings/Registry.h"

#include "core/settings/QSettingsRegistry.h"

namespace {

IRegistry *g_registry = nullptr;

} // namespace

IRegistry &GetRegistry()
{
    if (g_registry)
        return *g_registry;
    static CQSettingsRegistry system;
    return system;
}

IRegistry *InstallRegistry(IRegistry *registry)
{
    IRegistry *previous = g_registry;
    g_registry = registry;
    return previous;
}

bool RegistryKeyExists(RegistryRoot root, const QString &keyPath)
{
    return GetRegistry().KeyExists(root, keyPath);
}

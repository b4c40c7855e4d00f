#pragma once

#include <memory>

#include "core/settings/Registry.h"

class QSettings;

// The registry kept in two INI-format settings files, one per root. Keys are groups named by their
// path; a value keeps its kind in its stored text ("dword:0000000f" for a number, a text as written,
// with "sz:" before a text that would read as a kind marker). An otherwise empty key keeps a "." entry
// so that it goes on existing, as a registry key does.
class CQSettingsRegistry final : public IRegistry
{
public:
    // The user's settings file under the XDG configuration folder and the machine-wide one under the
    // system's (read-only for a normal user): .../Tarrowmere/quillestra.conf.
    CQSettingsRegistry();
    // Two given files; tests keep them in a temporary folder.
    CQSettingsRegistry(const QString &userFile, const QString &machineFile);
    ~CQSettingsRegistry() override;

    bool KeyExists(RegistryRoot root, const QString &keyPath) const override;
    bool CreateKey(RegistryRoot root, const QString &keyPath) override;
    std::optional<QString> ReadText(RegistryRoot root, const QString &keyPath, const QString &name) const override;
    std::optional<quint32> ReadNumber(RegistryRoot root, const QString &keyPath, const QString &name) const override;
    bool WriteText(RegistryRoot root, const QString &keyPath, const QString &name, const QString &text) override;
    bool WriteNumber(RegistryRoot root, const QString &keyPath, const QString &name, quint32 number) override;
    bool DeleteValue(RegistryRoot root, const QString &keyPath, const QString &name) override;

private:
    QSettings &Scope(RegistryRoot root) const;
    std::optional<QString> ReadStored(RegistryRoot root, const QString &keyPath, const QString &name) const;
    bool WriteStored(RegistryRoot root, const QString &keyPath, const QString &name, const QString &stored);
    QSettings &ForWriting(RegistryRoot root);
    static bool Commit(QSettings &settings);

    std::unique_ptr<QSettings> m_user;
    std::unique_ptr<QSettings> m_machine;
};

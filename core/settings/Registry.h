#pragma once

#include <QString>

#include <optional>

// The program keeps its options in a tree of keys holding named values, the way the Windows registry
// does: two roots (the user's own settings and the machine-wide ones), keys named by paths such as
// "Software\Tarrowmere\quillestra\9.0\Options" ("\" or "/" between the parts), and under each key
// values that are either text or a 32-bit number. A value's kind is part of the value: reading a number
// value as text, or a text value as a number, finds nothing.
//
// Value names are plain names: an empty name, "." or a name holding "\" or "/" is refused.
//
// Only the settings store reads and writes values; everything else asks it by setting number.

enum class RegistryRoot
{
    CurrentUser,
    LocalMachine,
};

class IRegistry
{
public:
    virtual ~IRegistry() = default;

    // A key exists when it was created or holds a value, directly or in a subkey.
    virtual bool KeyExists(RegistryRoot root, const QString &keyPath) const = 0;
    // Creates the key (and the keys above it); true when it exists afterwards.
    virtual bool CreateKey(RegistryRoot root, const QString &keyPath) = 0;

    virtual std::optional<QString> ReadText(RegistryRoot root, const QString &keyPath, const QString &name) const = 0;
    virtual std::optional<quint32> ReadNumber(RegistryRoot root, const QString &keyPath, const QString &name) const = 0;

    // Writes create the key when it is missing; false when the value could not be stored.
    virtual bool WriteText(RegistryRoot root, const QString &keyPath, const QString &name, const QString &text) = 0;
    virtual bool WriteNumber(RegistryRoot root, const QString &keyPath, const QString &name, quint32 number) = 0;
    // Removes the value (the key stays); true also when there was no such value.
    virtual bool DeleteValue(RegistryRoot root, const QString &keyPath, const QString &name) = 0;
};

// The registry in place: the installed one, else the user's and the machine's settings files.
IRegistry &GetRegistry();

// Installs registry (not owned; nullptr restores the default) and returns the one it replaces.
IRegistry *InstallRegistry(IRegistry *registry);

// Whether the key can be opened in the registry in place.
bool RegistryKeyExists(RegistryRoot root, const QString &keyPath);

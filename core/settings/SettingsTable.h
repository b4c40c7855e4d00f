#pragma once

#include <span>

#include "core/settings/Registry.h"

// The numbered settings of the program: where each one is kept, its kind and its built-in default.
// The numbers and value names are shared by every part of the program (and by the updaters), so the
// table is data in one place.

constexpr const char *kCompanyName = "Tarrowmere";
constexpr const char *kProductName = "quillestra";
constexpr const char *kProductVersion = "9.0";

enum class SettingType
{
    Text,
    Number,
    Key, // names a key and has no value: reading it asks whether the key exists
};

// How a setting's built-in default is found.
enum class SettingDefault
{
    None,
    Fixed,
    // 1 where the system answers to Windows NT 6.x, else 0.
    OnNT6,
    // The number, or the low-colour number at 8 bits per pixel or less.
    ByColorDepth,
    // The library folder: a folder under the user's data folder, since nothing installs one.
    UserLibraryFolder,
};

struct SSettingDef
{
    int id;
    const char *valueName; // "%02d" in a name is filled with the index
    SettingType type;
    SettingDefault rule;
    int number;
    int lowColorNumber;
    const char *text;
};

// A run of ids kept under one key.
struct SSettingKeyRange
{
    int firstId;
    int lastId;
    const char *subkey; // nullptr: the base key itself
    RegistryRoot root;
};

// The definition of id; nullptr for an id the table does not define.
const SSettingDef *FindSettingDef(int id);

// The key range that holds id; nullptr for an id outside every range.
const SSettingKeyRange *FindSettingKeyRange(int id);

// Every key range, in id order.
std::span<const SSettingKeyRange> SettingKeyRanges();

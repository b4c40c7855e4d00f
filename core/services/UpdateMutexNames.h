#pragma once

#include <QString>

// The names of the four named mutexes through which the main program, a package download and the two
// updater programs see each other: a prefix, the product code and the kind's suffix. Every program
// sets the same base name (the product code) at start, before it first asks for a name.

enum class UpdateMutexKind
{
    Updater = 0,
    Main = 1,
    Download = 2,
    PreUpdater = 3,
};

class CUpdateMutexNames
{
public:
    explicit CUpdateMutexNames(const QString &baseName);

    // The name of kind (0-3); empty for any other kind.
    QString GetName(int kind) const;
    QString GetName(UpdateMutexKind kind) const { return GetName(static_cast<int>(kind)); }

private:
    QString m_names[4];
};

void SetUpdateMutexBaseName(const QString &baseName);

// The names, built on first use from the base name set then.
const CUpdateMutexNames &GetUpdateMutexNames();

#pragma once

#include <optional>

#include <QString>

#include "core/formats/VersionResource.h"

// The version record of a program or library file, read without running it: the version resource
// of a Windows (Portable Executable) file, or the version note our own ELF executables carry.
// A file that cannot be read or has no well-formed record gives an empty object: every lookup fails.
class CFileVersionInfo
{
public:
    explicit CFileVersionInfo(const QString &path);

    bool IsLoaded() const { return m_loaded; }
    const CFixedFileInfo &GetFixedFileInfo() const { return m_record.fixed; }

    // The value of a string entry such as "FileVersion", looked up in the tables of the translation
    // table in its order; "040904B0\FileVersion" names one table. Names ignore case.
    std::optional<QString> GetStringValue(const QString &name) const;

private:
    void LoadElfNote(const QList<std::pair<QString, QString>> &pairs);
    std::optional<QString> FindInTable(const QString &tableKey, const QString &upperName) const;
    std::optional<QString> FindInAnyTable(const QString &upperName) const;

    bool m_loaded = false;
    CVersionRecord m_record;
    QList<CVersionTranslation> m_translations;
};

// The numbers of a version text ("9.0.1.4" or "9,0,1,4"), in the order major, minor, build,
// revision; a number that is not there keeps the value it had.
void ParseVersionText(const QString &text, int &major, int &minor, int &build, int &revision);

// 1 when first is the higher version, -1 when lower, 0 when equal. A missing major, minor or build
// number counts as -1 and a missing revision as 0, so "1.2" is lower than "1.2.0".
int CompareVersionStrings(const QString &first, const QString &second);

// Compares version with the value valueName (usually "FileVersion") of the file at path: 1 when
// version is higher, -1 when lower, 0 when equal, 3 when the value cannot be read.
int CompareFileVersion(const QString &version, const QString &path, const QString &valueName);

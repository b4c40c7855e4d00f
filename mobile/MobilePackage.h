#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

#include "core/formats/ZipArchive.h"
#include "mobile/MobileLimits.h"

class CMarkedTempFolder;

// A mobile project package (".qvz") is a zip of one flat folder: "quillestra.xml" and the photos
// "photo<n>.jpg".

// The private folder an export or import works in: made new under the user's temporary folder, with
// a name starting "qlx", readable by this user only, and removed with everything in it when the
// object goes. It carries the program's mark, so that the next start removes it when a run is killed
// before it could. The package's files lie in a folder of their own inside it, apart from the mark, so
// that an export packs them alone. Nothing is removed when the folder could not be made.
class CMobileWorkFolder
{
public:
    CMobileWorkFolder();
    ~CMobileWorkFolder();
    CMobileWorkFolder(const CMobileWorkFolder &) = delete;
    CMobileWorkFolder &operator=(const CMobileWorkFolder &) = delete;

    bool IsValid() const { return !m_path.isEmpty(); }
    QString Path() const { return m_path; }
    QString FilePath(const QString &fileName) const { return m_path + u'/' + fileName; }

private:
    std::unique_ptr<CMarkedTempFolder> m_folder;
    QString m_path;
};

// A package opened for import, from which entries are taken one at a time: an import reads the
// project file first and then takes only the photos it names, so that nothing else of the package
// is ever written. Each entry is found by its place in the directory, noted when the package was
// opened, so that taking every photo costs no more than the package's size.
class CMobilePackageReader
{
public:
    CMobilePackageReader();
    ~CMobilePackageReader();

    // Opens the package and checks its directory. The whole package is refused (false) when it is no
    // zip; when any entry is not a plain file name (a folder part, "..", an absolute name or a drive)
    // or is a link; when it names two entries alike (other zip tools read another of them than this
    // reader would), which DuplicateName tells; and when it passes the limits of entries and sizes,
    // which PastLimit tells. Each refusal is logged.
    bool Open(const QString &packagePath);
    bool Contains(const QString &entryName) const { return m_entries.contains(entryName); }
    // The uncompressed size the directory declares for the entry; 0 when there is none.
    qint64 EntrySize(const QString &entryName) const;
    // Writes the entry of exactly that name into folder, a work folder of the caller's own, as a new
    // file; false when the package has none, the file exists or the entry holds more than its
    // directory declares.
    bool Extract(const QString &entryName, const QString &folder);
    // Writes every entry into folder; false when one of them could not be written.
    bool ExtractAll(const QString &folder);

    const std::optional<EMobileLimit> &PastLimit() const { return m_pastLimit; }
    const QString &DuplicateName() const { return m_duplicate; }

private:
    bool Refuse(EMobileLimit limit);

    std::unique_ptr<CZipArchive> m_zip;
    QHash<QString, CZipArchive::SEntry> m_entries;
    std::optional<EMobileLimit> m_pastLimit;
    QString m_duplicate;
};

// Extracts the whole package into folder, as CMobilePackageReader checks and writes it: as new files
// of a folder that goes when its work is done.
bool UnpackMobilePackage(const QString &packagePath, const QString &folder);

// Writes every file of folder into a new package at packagePath, which replaces an existing file only
// once complete. True when every file was added.
bool PackMobilePackage(const QString &folder, const QString &packagePath);

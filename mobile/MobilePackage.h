#pragma once

#include <QSet>
#include <QString>

#include <memory>

class CMarkedTempFolder;
class CZipArchive;

// A mobile project package (".qvz") is a zip of one flat folder: "quillestra.xml" and the photos
// "photo<n>.jpg".

// Limits a package must keep: no project comes near them, and a package made to fill the disk or
// memory is refused before anything is written.
constexpr int MAX_PACKAGE_ENTRIES = 4096;
constexpr quint64 MAX_PACKAGE_ENTRY_BYTES = quint64(64) << 20;
constexpr quint64 MAX_PACKAGE_BYTES = quint64(1) << 30;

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
// is ever written.
class CMobilePackageReader
{
public:
    CMobilePackageReader();
    ~CMobilePackageReader();

    // Opens the package and checks its directory. The whole package is refused (false) when it is no
    // zip, or when any entry is not a plain file name (a folder part, "..", an absolute name or a
    // drive), is a link, or passes the limits above.
    bool Open(const QString &packagePath);
    bool Contains(const QString &entryName) const { return m_names.contains(entryName); }
    // Writes the entry of exactly that name into folder; false when the package has none or the entry
    // holds more than its directory declares.
    bool Extract(const QString &entryName, const QString &folder);
    // Writes every entry into folder; false when one of them could not be written.
    bool ExtractAll(const QString &folder);

private:
    std::unique_ptr<CZipArchive> m_zip;
    QSet<QString> m_names;
    qsizetype m_entries = 0;
};

// Extracts the whole package into folder, as CMobilePackageReader checks and writes it.
bool UnpackMobilePackage(const QString &packagePath, const QString &folder);

// Writes every file of folder into a new package at packagePath, which replaces an existing file only
// once complete. True when every file was added.
bool PackMobilePackage(const QString &folder, const QString &packagePath);

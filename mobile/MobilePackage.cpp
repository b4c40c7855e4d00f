#include "mobile/MobilePackage.h"

#include <QDir>
#include <QSet>

#include "core/formats/ZipArchive.h"
#include "core/formats/ZipEntryName.h"
#include "mobile/Logging.h"
#include "platform/storage/TempFolders.h"

using namespace Qt::Literals::StringLiterals;

CMobileWorkFolder::CMobileWorkFolder()
    : m_folder(std::make_unique<CMarkedTempFolder>())
{
    const QString files = m_folder->FilePath(u"package"_s);
    if (m_folder->IsValid()
        && QDir().mkdir(files, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        m_path = files;
}

CMobileWorkFolder::~CMobileWorkFolder() = default;

CMobilePackageReader::CMobilePackageReader() = default;
CMobilePackageReader::~CMobilePackageReader() = default;

bool CMobilePackageReader::Refuse(EMobileLimit limit)
{
    WarnPastMobileLimit("package", limit);
    m_pastLimit = limit;
    return false;
}

bool CMobilePackageReader::Open(const QString &packagePath)
{
    m_entries.clear();
    m_pastLimit.reset();
    m_duplicate.clear();
    m_zip.reset();
    auto zip = std::make_unique<CZipArchive>();
    if (!zip->Open(packagePath, false))
        return false;
    const auto entries = zip->ListEntries();
    if (!entries)
        return false;
    if (entries->size() > size_t(MAX_PACKAGE_ENTRIES))
        return Refuse(EMobileLimit::Entries);
    quint64 total = 0;
    QHash<QString, CZipArchive::SEntry> listed;
    // Names alike but for case would be one file where names are read without regard to case.
    QSet<QString> folded;
    for (const CZipArchive::SEntry &entry : *entries) {
        // The package is one flat folder: a name with any folder part was not made by an exchange.
        if (SafeEntryFileName(entry.name) != NormalizeEntryName(entry.name) || entry.link) {
            qCWarning(lcMobile) << "package refused, its entry is no plain file:" << entry.name;
            return false;
        }
        const QString key = entry.name.toCaseFolded();
        if (folded.contains(key)) {
            qCWarning(lcMobile) << "package refused, it names two entries alike:" << entry.name;
            m_duplicate = entry.name;
            return false;
        }
        folded.insert(key);
        total += entry.size;
        if (entry.size > quint64(MAX_PACKAGE_ENTRY_BYTES))
            return Refuse(EMobileLimit::EntryBytes);
        if (total > quint64(MAX_PACKAGE_BYTES))
            return Refuse(EMobileLimit::PackageBytes);
        listed.insert(entry.name, entry);
    }
    // The declared sizes bound what is written: an entry that inflates to more fails.
    zip->SetExtractLimit(qint64(total));
    // What is extracted goes into a work folder of its own and with it: forcing each photo to the
    // disk cost an import of a thousand photos seconds.
    zip->SetScratchOutput(true);
    m_zip = std::move(zip);
    m_entries = std::move(listed);
    return true;
}

qint64 CMobilePackageReader::EntrySize(const QString &entryName) const
{
    const auto entry = m_entries.constFind(entryName);
    return entry == m_entries.constEnd() ? 0 : qint64(entry->size);
}

bool CMobilePackageReader::Extract(const QString &entryName, const QString &folder)
{
    const auto entry = m_entries.constFind(entryName);
    return m_zip && entry != m_entries.constEnd() && m_zip->GoToEntry(*entry) && m_zip->ExtractCurrent(folder) == 0;
}

bool CMobilePackageReader::ExtractAll(const QString &folder)
{
    return m_zip && m_zip->ExtractAll(QString(), folder, false) == m_entries.size();
}

bool UnpackMobilePackage(const QString &packagePath, const QString &folder)
{
    CMobilePackageReader package;
    return package.Open(packagePath) && package.ExtractAll(folder);
}

bool PackMobilePackage(const QString &folder, const QString &packagePath)
{
    const int files = int(QDir(folder).entryList(QDir::Files | QDir::Hidden).size());
    CZipArchive zip;
    if (!zip.Open(packagePath, true))
        return false;
    // A package without one of its files is no export: the package it would replace, perhaps with
    // the companion's work since the last export, stays.
    if (zip.AddFolder(QDir(folder).filePath(u"*.*"_s), QString(), false) != files) {
        zip.Discard();
        return false;
    }
    return zip.Close() == 0;
}

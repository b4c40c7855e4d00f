#include "mobile/MobilePackage.h"

#include <QDir>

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

bool CMobilePackageReader::Open(const QString &packagePath)
{
    m_names.clear();
    m_entries = 0;
    m_zip.reset();
    auto zip = std::make_unique<CZipArchive>();
    if (!zip->Open(packagePath, false))
        return false;
    const auto entries = zip->ListEntries();
    if (!entries || entries->size() > size_t(MAX_PACKAGE_ENTRIES))
        return false;
    quint64 total = 0;
    QSet<QString> names;
    for (const CZipArchive::SEntry &entry : *entries) {
        // The package is one flat folder: a name with any folder part was not made by an exchange.
        if (SafeEntryFileName(entry.name) != NormalizeEntryName(entry.name) || entry.link) {
            qCWarning(lcMobile) << "package refused, its entry is no plain file:" << entry.name;
            return false;
        }
        total += entry.size;
        if (entry.size > MAX_PACKAGE_ENTRY_BYTES || total > MAX_PACKAGE_BYTES) {
            qCWarning(lcMobile) << "package refused, it is too large:" << entry.name << entry.size;
            return false;
        }
        names.insert(entry.name);
    }
    // The declared sizes bound what is written: an entry that inflates to more fails.
    zip->SetExtractLimit(qint64(total));
    m_zip = std::move(zip);
    m_names = std::move(names);
    m_entries = qsizetype(entries->size());
    return true;
}

bool CMobilePackageReader::Extract(const QString &entryName, const QString &folder)
{
    return m_zip && m_names.contains(entryName) && m_zip->FindEntry(entryName, true)
        && m_zip->ExtractCurrent(folder) == 0;
}

bool CMobilePackageReader::ExtractAll(const QString &folder)
{
    return m_zip && m_zip->ExtractAll(QString(), folder, false) == m_entries;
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
    const int added = zip.AddFolder(QDir(folder).filePath(u"*.*"_s), QString(), false);
    return zip.Close() == 0 && added == files;
}

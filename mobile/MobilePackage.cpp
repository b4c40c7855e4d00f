#include "mobile/MobilePackage.h"

#include <QDir>

#include "core/formats/ZipArchive.h"
#include "core/formats/ZipEntryName.h"
#include "mobile/Logging.h"

using namespace Qt::Literals::StringLiterals;

CMobileWorkFolder::CMobileWorkFolder()
    : m_folder(QDir::temp().filePath(u"qlxXXXXXX"_s))
{
}

bool UnpackMobilePackage(const QString &packagePath, const QString &folder)
{
    CZipArchive zip;
    if (!zip.Open(packagePath, false))
        return false;
    const auto entries = zip.ListEntries();
    if (!entries || entries->size() > size_t(MAX_PACKAGE_ENTRIES))
        return false;
    quint64 total = 0;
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
    }
    // The declared sizes bound what is written: an entry that inflates to more fails.
    zip.SetExtractLimit(qint64(total));
    return zip.ExtractAll(QString(), folder, false) == int(entries->size());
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

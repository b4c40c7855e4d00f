/*
 * Keeps two in-memory listings of a folder, one of checklists and one of risk scoring systems, and
 * serves them by iteration or by name. A scan turns directory entries into listing entries,
 * opening the files when details are wanted. Each listing has its own stale flag; starting an
 * iteration or searching by name scans again when the flag is set or the caller forces it.
 * Removing entries changes only the memory copy, so the next scan lists a file again if it is
 * still on disk.
 */
#include "library/LibraryCatalog.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <optional>

#include "core/util/TimeFormat.h"
#include "core/util/WildcardMatch.h"
#include "library/LibraryFileAccess.h"
#include "library/LibraryPaths.h"
#include "library/LibrarySecurity.h"
#include "library/RiskSystemSummary.h"
#include "platform/profile/ProfileFile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// [General] Description is read through a buffer of this many characters, terminator included.
constexpr int DESCRIPTION_BUFFER = 255;

QString SizeText(qint64 size)
{
    // Whole kilobytes and one digit after the point, cut and not rounded: 1536 bytes give 1 and
    // 512 / 103 = 4, so "1.4KB". The divisor 103 keeps the digit single, as the largest remainder
    // gives 1023 / 103 = 9, where 102 would give 10.
    return u"%1.%2KB"_s.arg(size / 1024).arg((size % 1024) / 103);
}

QString DateText(const QDateTime &time)
{
    const QLocale locale;
    return locale.toString(time.date(), QLocale::ShortFormat) + u' '
        + locale.toString(time.time(), ShortTimeFormatWithoutSeconds(locale));
}

QString NameUpToLastDot(const QString &fileName)
{
    // Only the last extension goes: "Press.v2.qvd" becomes "Press.v2".
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? fileName : fileName.left(dot);
}

// The folder's files (no folders), in the order the file system gives them. Hidden files are left out:
// a name with a leading dot never names a library file.
QFileInfoList FolderFiles(const QString &folder)
{
    // An empty path would make QDir list the current working directory, so a catalogue without a
    // folder must stop here and list nothing.
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryInfoList(QDir::Files | QDir::System, QDir::Unsorted);
}

bool IsChecklistFile(const QFileInfo &file)
{
    return WildcardMatch(file.fileName(), u"*.qvd", false);
}

bool IsRiskSystemFile(const QFileInfo &file)
{
    return WildcardMatch(file.fileName(), u"*.rmd", false);
}

// Without details the texts, the description and the security flags keep the entry's initial
// values, and the file is not opened.
CChecklistFileEntry ChecklistEntry(const QFileInfo &file, bool withDetails)
{
    CChecklistFileEntry entry;
    entry.fileName = file.fileName();
    entry.name = NameUpToLastDot(entry.fileName);
    entry.size = file.size();
    entry.lastWrite = file.lastModified();
    if (withDetails) {
        entry.sizeText = SizeText(entry.size);
        entry.dateText = DateText(entry.lastWrite);
        // A file the library does not read (a link, a FIFO, one past the limit) lists without its
        // description and security.
        CProfileFile content;
        LoadLibraryFile(content, file.filePath());
        entry.description = content.GetString(u"General"_s, u"Description"_s, QString(), DESCRIPTION_BUFFER);
        const SLibraryFileSecurity security = ReadLibraryFileSecurity(content);
        entry.readOnly = security.readOnly;
        entry.locked = security.locked;
    }
    return entry;
}

// Nothing when details were asked for and the file does not load as a risk scoring system.
std::optional<CRiskSystemFileEntry> RiskSystemEntry(const QFileInfo &file, bool withDetails)
{
    CRiskSystemFileEntry entry;
    entry.fileName = file.fileName();
    entry.name = NameUpToLastDot(entry.fileName);
    entry.size = file.size();
    entry.lastWrite = file.lastModified();
    if (withDetails) {
        // Unlike a checklist, which is listed even when it cannot be read, a system without a
        // summary is dropped from the listing.
        const std::optional<SRiskSystemSummary> summary = ReadRiskSystemSummary(file.filePath());
        if (!summary)
            return std::nullopt;
        entry.dateText = DateText(entry.lastWrite);
        entry.description = summary->description;
        entry.dimensions = summary->dimensions;
        entry.readOnly = summary->readOnly;
        entry.locked = summary->locked;
    }
    return entry;
}

// Moves index forward only when there is an entry to return. With two entries, -1 becomes 0, then
// 1, and the third call returns false with index still 1 and entry untouched.
template <class Entry>
bool NextEntry(const std::vector<Entry> &entries, int &index, Entry &entry)
{
    if (index + 1 < 0 || index + 1 >= int(entries.size()))
        return false;
    entry = entries[size_t(++index)];
    return true;
}

// Accepts "Press" as well as "Press.qvd". The first match in scan order wins, and entry is left as
// it was when nothing matches.
template <class Entry>
bool FindEntry(const std::vector<Entry> &entries, const QString &name, Entry &entry)
{
    const auto it = std::find_if(entries.begin(), entries.end(), [&name](const Entry &e) {
        return e.fileName.compare(name, Qt::CaseInsensitive) == 0 || e.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (it == entries.end())
        return false;
    entry = *it;
    return true;
}

// Removes every match, not just the first one FindEntry would return, so names that differ only in
// case go together.
template <class Entry>
void RemoveEntries(std::vector<Entry> &entries, const QString &name)
{
    std::erase_if(entries, [&name](const Entry &e) {
        return e.fileName.compare(name, Qt::CaseInsensitive) == 0 || e.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

QString WithoutTrailingSeparator(QString folder)
{
    // Stops at one character so that the root "/" survives; "/lib//" becomes "/lib".
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return folder;
}

} // namespace

CLibraryCatalog::CLibraryCatalog(const QString &folder)
    : m_folder(WithoutTrailingSeparator(folder))
{
}

// Only marks the lists. The old folder's entries stay in memory until the next scan, so an
// iteration already under way goes on over them.
void CLibraryCatalog::SetFolder(const QString &folder)
{
    m_folder = WithoutTrailingSeparator(folder);
    m_checklistsStale = true;
    m_riskSystemsStale = true;
}

void CLibraryCatalog::Refresh()
{
    ScanChecklists();
    ScanRiskSystems();
}

void CLibraryCatalog::ScanChecklists()
{
    m_checklists.clear();
    for (const QFileInfo &file : FolderFiles(m_folder)) {
        if (IsChecklistFile(file))
            m_checklists.push_back(ChecklistEntry(file, true));
    }
    m_checklistsStale = false;
}

void CLibraryCatalog::ScanRiskSystems()
{
    m_riskSystems.clear();
    for (const QFileInfo &file : FolderFiles(m_folder)) {
        if (!IsRiskSystemFile(file))
            continue;
        if (std::optional<CRiskSystemFileEntry> entry = RiskSystemEntry(file, true))
            m_riskSystems.push_back(std::move(*entry));
    }
    m_riskSystemsStale = false;
}

// Both lists count as fresh afterwards, even without details. Later calls then return these bare
// entries until a list is marked stale or a rescan is forced, so a caller that needs descriptions
// or lock states must ask for one.
void CLibraryCatalog::QuickScan(bool withoutDetails)
{
    m_checklists.clear();
    m_riskSystems.clear();
    for (const QFileInfo &file : FolderFiles(m_folder)) {
        if (IsChecklistFile(file)) {
            m_checklists.push_back(ChecklistEntry(file, !withoutDetails));
        } else if (IsRiskSystemFile(file)) {
            if (std::optional<CRiskSystemFileEntry> entry = RiskSystemEntry(file, !withoutDetails))
                m_riskSystems.push_back(std::move(*entry));
        }
    }
    m_checklistsStale = false;
    m_riskSystemsStale = false;
}

bool CLibraryCatalog::GetNextChecklist(int &index, CChecklistFileEntry &entry, bool forceRescan)
{
    // A scan can happen only at the start of an iteration, so this call does not change the list
    // under a running index. Callers may therefore pass forceRescan on every call of a loop and
    // still scan once.
    if (index == -1 && (m_checklistsStale || forceRescan))
        ScanChecklists();
    return NextEntry(m_checklists, index, entry);
}

bool CLibraryCatalog::GetNextRiskSystem(int &index, CRiskSystemFileEntry &entry, bool forceRescan)
{
    if (index == -1 && (m_riskSystemsStale || forceRescan))
        ScanRiskSystems();
    return NextEntry(m_riskSystems, index, entry);
}

bool CLibraryCatalog::FindChecklist(const QString &name, CChecklistFileEntry &entry, bool forceRescan)
{
    // There is no index to guard here, so forceRescan scans on every call. The scan replaces the
    // list that a running iteration steps through, which may shift its positions.
    if (m_checklistsStale || forceRescan)
        ScanChecklists();
    return FindEntry(m_checklists, name, entry);
}

bool CLibraryCatalog::FindRiskSystem(const QString &name, CRiskSystemFileEntry &entry, bool forceRescan)
{
    if (m_riskSystemsStale || forceRescan)
        ScanRiskSystems();
    return FindEntry(m_riskSystems, name, entry);
}

void CLibraryCatalog::RemoveChecklist(const QString &name)
{
    RemoveEntries(m_checklists, name);
}

void CLibraryCatalog::RemoveRiskSystem(const QString &name)
{
    RemoveEntries(m_riskSystems, name);
}

// Later entries move down by one. A loop that removes the entry at its current index must step the
// index back, or the next GetNextChecklist call passes over the entry that moved in. An index out
// of range is ignored.
void CLibraryCatalog::RemoveChecklistAt(int index)
{
    if (index >= 0 && index < int(m_checklists.size()))
        m_checklists.erase(m_checklists.begin() + index);
}

void CLibraryCatalog::RemoveRiskSystemAt(int index)
{
    if (index >= 0 && index < int(m_riskSystems.size()))
        m_riskSystems.erase(m_riskSystems.begin() + index);
}

CLibraryCatalog &GetLibraryCatalog()
{
    // Only an empty folder is filled in from the library's location. Once the catalogue has a
    // folder, a later change of the library folder reaches it only through SetFolder.
    static CLibraryCatalog catalog;
    // Made before the library was located, it takes the folder once there is one.
    if (catalog.GetFolder().isEmpty() && !GetLibraryFolder().isEmpty())
        catalog.SetFolder(GetLibraryFolder());
    return catalog;
}

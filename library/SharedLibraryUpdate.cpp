// Download, upload, marking and the administrative password of the shared library.

#include "library/SharedLibrary.h"

#include <QDateTime>

#include <algorithm>

#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "library/LibraryCopy.h"
#include "library/LibraryMessages.h"
#include "library/LibraryPassword.h"
#include "library/LibraryPaths.h"
#include "library/Logging.h"
#include "library/SharedLibraryUi.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_MARKED = 887;
constexpr unsigned IDS_MARK_FAILED = 888;

// The string numbers are not consecutive, so a new reason needs its own case; any unlisted reason
// gets 885.
unsigned PasswordReasonString(int reason)
{
    switch (reason) {
    case 0:
        return 882;
    case 1:
        return 883;
    case 2:
        return 884;
    case 3:
        return 924;
    case 4:
        return 925;
    case 5:
        return 926;
    case 6:
        return 949;
    default:
        return 885;
    }
}

// Blank entries do not count as copied: "a", "", "b" gives 2.
int NonEmpty(const QStringList &results)
{
    return int(std::count_if(results.begin(), results.end(), [](const QString &name) { return !name.isEmpty(); }));
}

// The reason comes by reference, so it is read only after the setters in the caller's argument
// list have filled it in. A failure is logged and the download goes on.
void WarnIfNotStored(bool stored, const QString &reason)
{
    if (!stored)
        qCWarning(lcLibrary) << "the shared library's stamps could not be stored:" << reason;
}

} // namespace

// A null localTime means there is no local file, and localSize is then ignored. Any difference
// counts, in either direction, so a shared file older than the local one is copied too. Times are
// compared in whole seconds: 10:00:00.100 and 10:00:00.900 are equal. Sizes are compared by their
// low 32 bits.
bool SharedLibItemNeedsCopy(
    const QDateTime &sharedTime, qint64 sharedSize, const QDateTime *localTime, qint64 localSize)
{
    if (!localTime)
        return true;
    return sharedTime.toSecsSinceEpoch() != localTime->toSecsSinceEpoch() || quint32(sharedSize) != quint32(localSize);
}

// Makes the numbers add up after a cancelled copy by treating the items it never reached as
// skipped. Call it once only, after the copied and skipped counts are set, because it adds to
// them.
void SSharedLibDoneCounts::CountUnreachedAsSkipped()
{
    if (!(result & LibraryCopyResult::CANCELLED))
        return;
    // The copy's own counts include the pictures that travel with risk scoring systems; the lists
    // by kind do not, so the unreached items are counted from those.
    const int unreached = std::max(
        0, checklists + riskSystems - copiedChecklists - copiedRiskSystems - skippedChecklists - skippedRiskSystems);
    // The unreached items are taken from the end of the work, with risk systems after checklists.
    // With 5 checklists and 2 risk systems, 1 checklist copied and 1 skipped, 5 are unreached:
    // both risk systems and 3 checklists, which makes 4 skipped checklists.
    if (unreached > riskSystems) {
        skippedChecklists += unreached - riskSystems;
        skippedRiskSystems = riskSystems;
    } else {
        skippedRiskSystems += unreached;
    }
}

void CheckSharedLibraryAtStartup()
{
    if (!IsSharedLibraryEnabled() || !IsSharedLibraryAutoCheck())
        return;
    CSharedLibrary *library = CreateSharedLibrary();
    // The stamps are compared only once access has succeeded. Both comparisons must be positive:
    // the update is newer than the installed one and newer than the one the user declined.
    if (library->Access(CSharedLibrary::MODE_CHECK, false, false, false) && library->CompareInstallTime() > 0
        && library->CompareNotifyTime() > 0) {
        const int choice = GetSharedLibraryUi().OfferStartupUpdate(*library);
        // Any answer other than 0 or IDCANCEL stores nothing, so the same update can be offered at
        // the next start.
        if (choice == 0)
            library->DownloadUpdate();
        else if (choice == PromptButtons::IDCANCEL)
            SetSharedLibraryNotifyTimeStamp(library->GetLastUpdateStamp());
    }
    ReleaseSharedLibrary(library);
}

// Compares the two catalogues, copies what differs, works out which files exist only locally,
// stores the stamps and reports. False means only that access failed; a cancelled or partial copy
// still returns true, and its outcome is in the counts given to the report.
bool CSharedLibrary::DownloadUpdate()
{
    if (!Access(MODE_WRITE, true, true, true))
        return false;

    QStringList checklists;
    QStringList riskSystems;
    std::vector<int> matchedChecklists;
    std::vector<int> matchedRiskSystems;
    // The index is the catalogue's cursor: -1 starts a pass and each call moves it on, so it must
    // be reset before every loop.
    int index = -1;
    CChecklistFileEntry sharedChecklist;
    while (m_sharedCatalog.GetNextChecklist(index, sharedChecklist)) {
        CChecklistFileEntry local;
        const bool found = m_localCatalog.FindChecklist(sharedChecklist.name, local);
        if (SharedLibItemNeedsCopy(
                sharedChecklist.lastWrite, sharedChecklist.size, found ? &local.lastWrite : nullptr, local.size))
            checklists.append(sharedChecklist.name);
    }
    index = -1;
    CRiskSystemFileEntry sharedSystem;
    while (m_sharedCatalog.GetNextRiskSystem(index, sharedSystem)) {
        CRiskSystemFileEntry local;
        const bool found = m_localCatalog.FindRiskSystem(sharedSystem.name, local);
        if (SharedLibItemNeedsCopy(
                sharedSystem.lastWrite, sharedSystem.size, found ? &local.lastWrite : nullptr, local.size))
            riskSystems.append(sharedSystem.name);
    }

    SSharedLibDoneCounts counts;
    counts.checklists = int(checklists.size());
    counts.riskSystems = int(riskSystems.size());
    // With nothing to copy the result stays FINISHED, so the stamps below are still stored and the
    // update counts as installed.
    counts.result = LibraryCopyResult::FINISHED;
    if (!checklists.isEmpty() || !riskSystems.isEmpty()) {
        // The request holds only a raw pointer to this window, so the owner must outlive the copy.
        // It can be null, as it is with the fallback.
        const std::unique_ptr<ILibraryCopyUi> copyUi = GetSharedLibraryUi().CreateCopyUi();
        QStringList copiedChecklists;
        QStringList copiedRiskSystems;
        SLibraryCopyRequest request;
        request.sourceFolder = m_sharedCatalog.GetFolder();
        request.sourceLocation = LibraryLocation::SHARED_LIBRARY;
        request.targetFolder = m_localCatalog.GetFolder();
        request.targetLocation = LibraryLocation::LIBRARY;
        request.checklists = checklists;
        request.riskSystems = riskSystems;
        request.ui = copyUi.get();
        request.checklistResults = &copiedChecklists;
        request.riskSystemResults = &copiedRiskSystems;
        counts.result = CopyLibraryFiles(request);
        counts.copiedChecklists = NonEmpty(copiedChecklists);
        counts.copiedRiskSystems = NonEmpty(copiedRiskSystems);
        counts.skippedChecklists = int(GetSkippedChecklists().size());
        counts.skippedRiskSystems = int(GetSkippedRiskSystems().size());
    }

    // What is only in the local library stays in the local catalogue, for the Local-only Files button.
    index = -1;
    CChecklistFileEntry localChecklist;
    while (m_localCatalog.GetNextChecklist(index, localChecklist)) {
        CChecklistFileEntry shared;
        // Only the position is noted here; removing the entry now would disturb the pass that is
        // still running over the same catalogue.
        if (m_sharedCatalog.FindChecklist(localChecklist.name, shared))
            matchedChecklists.push_back(index);
    }
    index = -1;
    CRiskSystemFileEntry localSystem;
    while (m_localCatalog.GetNextRiskSystem(index, localSystem)) {
        CRiskSystemFileEntry shared;
        if (m_sharedCatalog.FindRiskSystem(localSystem.name, shared))
            matchedRiskSystems.push_back(index);
    }
    index = -1;
    int localCount = 0;
    while (m_localCatalog.GetNextChecklist(index, localChecklist))
        ++localCount;
    // 10 local checklists of which 7 are also shared leave 3 that are local only.
    counts.localChecklists = localCount - int(matchedChecklists.size());
    index = -1;
    localCount = 0;
    while (m_localCatalog.GetNextRiskSystem(index, localSystem))
        ++localCount;
    counts.localRiskSystems = localCount - int(matchedRiskSystems.size());
    if (counts.localChecklists + counts.localRiskSystems > 0) {
        // The positions were gathered in ascending order and are removed from the highest down, so
        // a removal does not shift the ones still to come. Removing 2 before 5 would leave 5
        // pointing at the wrong entry.
        for (auto it = matchedChecklists.rbegin(); it != matchedChecklists.rend(); ++it)
            m_localCatalog.RemoveChecklistAt(*it);
        for (auto it = matchedRiskSystems.rbegin(); it != matchedRiskSystems.rend(); ++it)
            m_localCatalog.RemoveRiskSystemAt(*it);
    }

    // A cancelled copy, or one without a target folder, leaves the old stamps in place, so the
    // update is still seen as outstanding.
    if (!(counts.result & (LibraryCopyResult::CANCELLED | LibraryCopyResult::NO_TARGET_FOLDER))) {
        QString reason;
        // The chain stops at the first stamp that cannot be stored, so the reason belongs to that
        // one and the later stamps keep their old values.
        WarnIfNotStored(SetSharedLibraryInstallTimeStamp(GetCurrentSharedLibTimeStamp(), &reason)
                && SetSharedLibraryTimeStamp(m_lastUpdate, &reason)
                && SetSharedLibraryNotifyTimeStamp(m_lastUpdate, &reason),
            reason);
    }
    counts.CountUnreachedAsSkipped();
    GetSharedLibraryUi().ShowDownloadDone(counts, m_localCatalog);
    return true;
}

// Copies the named files from the local library to the shared folder and returns the copy's result
// flags unchanged. It does not touch the last-update mark; MarkForUpdate is the separate step for
// that.
unsigned CSharedLibrary::Upload(const QStringList &checklists, const QStringList &riskSystems)
{
    const std::unique_ptr<ILibraryCopyUi> copyUi = GetSharedLibraryUi().CreateCopyUi();
    SLibraryCopyRequest request;
    request.sourceFolder = GetLibraryFolder();
    request.sourceLocation = LibraryLocation::LIBRARY;
    request.targetFolder = GetPath();
    request.targetLocation = LibraryLocation::SHARED_LIBRARY;
    request.checklists = checklists;
    request.riskSystems = riskSystems;
    request.ui = copyUi.get();
    return CopyLibraryFiles(request);
}

// Each step must succeed before the next: access, password, comments, then the write. Cancelling
// the comments leaves the shared library unmarked, but a password accepted before that stays in
// callerPassword and in the session cache.
bool CSharedLibrary::MarkForUpdate(QString &callerPassword)
{
    if (!Access(MODE_WRITE, true, true, false) || !CheckAdminPassword(0, callerPassword, true))
        return false;
    const std::optional<QString> comments = GetSharedLibraryUi().AskMarkComments();
    if (!comments)
        return false;
    QString reason;
    if (!WriteLastUpdate(*comments, &reason)) {
        ShowLibraryMessage(IDS_MARK_FAILED, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, {reason});
        return false;
    }
    PromptMessage(IDS_MARKED, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
    return true;
}

// True when there is no password to ask for, when the session cache or callerPassword already
// matches, or when the dialog accepts. Letter case is ignored in these comparisons. The dialog is
// the last resort, so a caller that passes the same callerPassword through several steps is asked
// once.
bool CSharedLibrary::CheckAdminPassword(int reason, QString &callerPassword, bool cacheForSession)
{
    QString password;
    if (!GetPassword(password))
        return true;
    if (password.compare(GetSharedLibPasswordCache(), Qt::CaseInsensitive) == 0
        || password.compare(callerPassword, Qt::CaseInsensitive) == 0)
        return true;
    if (!GetSharedLibraryUi().AskAdminPassword(*this, LoadResString(PasswordReasonString(reason)), password))
        return false;
    if (cacheForSession)
        SetSharedLibPasswordCache(password);
    // What is remembered is the value GetPassword delivered, not what was typed, so the comparison
    // above matches it next time.
    callerPassword = password;
    return true;
}

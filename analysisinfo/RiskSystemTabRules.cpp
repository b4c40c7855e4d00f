/*
 * Works out what the tab may do with a risk scoring system and carries out the steps that touch
 * the working copy or a library file. Lock state, read-only state and stored password change
 * together in LockRiskSystem and UnlockRiskSystem, and the buttons and the refusal message are
 * derived afresh from those flags. File work starts from a name, which must pass
 * IsPlainRiskSystemName before a path is built from it. RiskSystemSaveAs reduces the outcome of
 * RiskSystemSaveTarget to a path or a refusal. Loading and writing show their own message when
 * they fail and return false.
 */
#include "analysisinfo/RiskSystemTabRules.h"

#include <QFileInfo>

#include "analysisinfo/StringIds.h"
#include "core/services/Prompt.h"
#include "library/LibraryPassword.h"
#include "library/LibraryPaths.h"
#include "riskscoring/RiskModel.h"

using namespace Qt::Literals::StringLiterals;

SRiskSystemLockButtons SRiskSystemLockButtons::Of(const CRiskModel &workingCopy)
{
    SRiskSystemLockButtons buttons;
    // The buttons offer the opposite of the present state: a system that is read-only but not
    // locked gets "Clear Read-only" and "Lock", both usable.
    buttons.nextSetsReadOnly = !workingCopy.IsReadOnly();
    buttons.nextLocks = !workingCopy.IsLocked();
    buttons.readOnlyCaption = workingCopy.IsReadOnly() ? IDS_CLEAR_READ_ONLY : IDS_SET_READ_ONLY;
    buttons.lockCaption = workingCopy.IsLocked() ? IDS_UNLOCK : IDS_LOCK;
    buttons.readOnlyEnabled = !workingCopy.IsLocked();
    return buttons;
}

void LockRiskSystem(CRiskModel &workingCopy, const QString &password)
{
    workingCopy.SetLocked(true);
    workingCopy.SetReadOnly(true);
    workingCopy.SetStoredPassword(EncodeLibraryPassword(password.toUpper()));
}

bool UnlockPasswordMatches(const CRiskModel &workingCopy, const QString &typed)
{
    return DecodeLibraryPassword(workingCopy.GetStoredPassword()).compare(typed, Qt::CaseInsensitive) == 0;
}

void UnlockRiskSystem(CRiskModel &workingCopy, bool clearReadOnly)
{
    workingCopy.SetLocked(false);
    // Locking set read-only as well, so without clearReadOnly the system is unlocked but still
    // protected against changes.
    if (clearReadOnly)
        workingCopy.SetReadOnly(false);
    workingCopy.SetStoredPassword(QString());
}

unsigned ProtectedRiskSystemMessage(const CRiskModel &workingCopy)
{
    // Locked is tested first because LockRiskSystem sets both flags; the other order would report
    // a locked system as merely read-only.
    if (workingCopy.IsLocked())
        return IDS_RISK_SYSTEM_LOCKED;
    if (workingCopy.IsReadOnly())
        return IDS_RISK_SYSTEM_READ_ONLY;
    return 0;
}

bool LoadRiskSystemToActivate(const QString &libraryFolder, const QString &name, CRiskModel &system)
{
    // A name that fails the check leaves the path empty and so takes the same failure route as a
    // missing file.
    const QString path = IsPlainRiskSystemName(name) ? GetRiskSystemPath(name, libraryFolder) : QString();
    system.Clear();
    if (!path.isEmpty() && QFileInfo(path).isFile() && system.LoadRmd(path) && system.IsLoaded())
        return true;
    // The message is chosen before system is cleared, while the load state still belongs to the
    // failed load.
    const unsigned message =
        system.GetLoadState() == CRiskModel::LOAD_NEWER ? IDS_RISK_SYSTEM_TOO_NEW : IDS_RISK_SYSTEM_NOT_LOADED;
    system.Clear();
    PromptMessage(message, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, {name});
    return false;
}

bool IsPlainRiskSystemName(const QString &name)
{
    if (!IsSafeLibraryFileName(name))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || u"\\/:*?\"<>|"_s.contains(c))
            return false;
    }
    return true;
}

SRiskSystemSaveTarget RiskSystemSaveTarget(const QString &libraryFolder, const QString &name)
{
    // The step starts as AskName, so both early returns ask for another name.
    SRiskSystemSaveTarget target;
    if (!IsPlainRiskSystemName(name))
        return target;
    target.path = GetRiskSystemPath(name, libraryFolder);
    if (target.path.isEmpty())
        return target;
    target.step =
        QFileInfo::exists(target.path) ? SRiskSystemSaveTarget::Step::AskOverwrite : SRiskSystemSaveTarget::Step::Write;
    return target;
}

SRiskSystemSaveAs RiskSystemSaveAs(const QString &libraryFolder, const QString &name)
{
    if (!IsPlainRiskSystemName(name))
        return {{}, IDS_RISK_SYSTEM_NAME_INVALID};
    const SRiskSystemSaveTarget target = RiskSystemSaveTarget(libraryFolder, name);
    switch (target.step) {
    case SRiskSystemSaveTarget::Step::Write:
        return {target.path, 0};
    case SRiskSystemSaveTarget::Step::AskOverwrite:
        return {{}, IDS_RISK_SYSTEM_NAME_TAKEN};
    // The name has passed the check above, so AskName here means that no path could be built for
    // it.
    case SRiskSystemSaveTarget::Step::AskName:
        break;
    }
    return {{}, IDS_RISK_SYSTEM_NOT_CREATED};
}

bool SaveRiskSystemCopy(const CRiskModel &workingCopy, const QString &path)
{
    // Saving names a system after its file: the copy takes the new name, the working copy keeps its own.
    CRiskModel copy;
    copy.Copy(workingCopy);
    if (path.isEmpty() || !copy.SaveRmd(path)) {
        PromptMessage(IDS_RISK_SYSTEM_NOT_CREATED, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
        return false;
    }
    copy.UpdateLastModified(0);
    return true;
}

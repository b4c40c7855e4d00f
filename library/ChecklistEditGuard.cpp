#include "library/ChecklistEditGuard.h"

#include "core/settings/SettingsStore.h"
#include "library/ActiveChecklist.h"
#include "library/ChecklistDialogs.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryFileCopy.h"
#include "library/LibraryMessages.h"
#include "library/LibraryPaths.h"

namespace {

constexpr unsigned IDS_CHECKLIST_NOT_CREATED = 405;

bool SaveCustomCopy(CDynamicChecklist &checklist, const SReadOnlyChecklistAnswer &answer)
{
    const QString title = GetChecklistFileTitle(answer.newName, true);
    // The new name is typed by the user: it names a file of the library folder and nothing else.
    const QString path =
        answer.newName.contains(u'/') || answer.newName.contains(u'\\') ? QString() : GetLibraryFilePath(title);
    if (path.isEmpty() || !CopyLibraryFile(checklist.GetFilePath(), path, nullptr)) {
        ShowLibraryMessage(IDS_CHECKLIST_NOT_CREATED, PromptButtons::MB_OK);
        return false;
    }
    // The copy is what the session works with from now on, and what a saved analysis names: a choice
    // made for this run only (when the analysis opened) gives way to a copy made active.
    CSettingsStore &settings = GetSettingsStore();
    if (answer.makeActive)
        settings.SetValueForRunAndStore(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &title);
    else if (&checklist == &GetActiveChecklist())
        settings.SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &title, -1, true);
    GetLibraryCatalog().SetChecklistsStale();
    checklist.SetActiveChecklistName(title);
    checklist.SetFilePath(path);
    checklist.ClearSecurity(true);
    return true;
}

} // namespace

bool EnsureChecklistEditable()
{
    return EnsureChecklistEditable(GetActiveChecklist());
}

bool EnsureChecklistEditable(CDynamicChecklist &checklist)
{
    if (!checklist.IsReadOnly())
        return true;
    const int templateId =
        checklist.IsLocked() ? ChecklistDialogIds::LOCKED_CHECKLIST : ChecklistDialogIds::READ_ONLY_CHECKLIST;
    const SReadOnlyChecklistAnswer answer = GetChecklistDialogs().AskReadOnlyChecklist(templateId,
        CDynamicChecklist::StripChecklistExtension(&checklist == &GetActiveChecklist()
                ? checklist.GetActiveChecklistName()
                : GetChecklistFileTitle(checklist.GetFilePath(), false)),
        checklist.GetPassword());
    switch (answer.choice) {
    case SReadOnlyChecklistAnswer::Choice::ClearSecurity:
        checklist.ClearSecurity(true);
        return true;
    case SReadOnlyChecklistAnswer::Choice::SaveCopy:
        return SaveCustomCopy(checklist, answer);
    case SReadOnlyChecklistAnswer::Choice::Cancel:
        break;
    }
    return false;
}

/*
 * Reconciles the checklist an opened analysis names with the one in setting 103. The cases are
 * tried in a fixed order, and each one that applies ends the function: checking off, no name
 * stored, same name, not in the library, no prompt wanted, and last the ordinary question. Choices
 * go through Apply, which alone writes setting 103.
 */
#include "core/document/QuillestraDocChecklistSync.h"

#include "core/document/QuillestraDocServices.h"
#include "core/settings/SettingsStore.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_SYNC_CHECK = 30;
constexpr int SETTING_SYNC_CHECK_NO_PROMPT = 31;
constexpr int SETTING_ACTIVE_DICTIONARY = 103;

QString WithoutExtension(const QString &name)
{
    // Drops the extension with its dot, so "Site.QVD" and "site" later compare as the same
    // checklist.
    return name.endsWith(u".qvd"_s, Qt::CaseInsensitive) ? name.chopped(4) : name;
}

void Apply(int choice, const QString &name)
{
    // KeepActive matches neither branch, so setting 103 stays untouched.
    if (choice == SChecklistChoice::MakeActive)
        GetSettingsStore().SetValue(SETTING_ACTIVE_DICTIONARY, nullptr, &name);
    else if (choice == SChecklistChoice::UseForThisAnalysis)
        GetSettingsStore().SetValue(SETTING_ACTIVE_DICTIONARY, nullptr, &name, -1, true);
}

void StopCheckingUnless(bool alwaysCheck)
{
    // A default-constructed answer has alwaysCheck true, so a dialog that could not be shown
    // leaves checking on.
    if (alwaysCheck)
        return;
    const int off = 0;
    GetSettingsStore().SetValue(SETTING_SYNC_CHECK, &off, nullptr);
}

} // namespace

void SyncChecklistOnOpen(const QString &analysisChecklist, bool riskModelLoaded)
{
    CSettingsStore &store = GetSettingsStore();
    if (store.GetNumber(SETTING_SYNC_CHECK) == 0)
        return;
    const QString active = store.GetText(SETTING_ACTIVE_DICTIONARY);
    IDocumentServices &services = GetDocumentServices();

    if (analysisChecklist.isEmpty()) {
        const int dialog =
            riskModelLoaded ? DocumentDialogIds::PREVIOUS_VERSIONS : DocumentDialogIds::PREVIOUS_VERSIONS_NO_MODEL;
        const SChecklistChoice answer = services.AskChecklist(dialog, {}, {});
        Apply(answer.choice, answer.selectedName);
        return;
    }
    if (WithoutExtension(analysisChecklist).compare(WithoutExtension(active), Qt::CaseInsensitive) == 0)
        return;
    // Tested before setting 31, so a checklist the library lacks is asked about even when prompts
    // are off.
    if (!services.IsChecklistInLibrary(analysisChecklist)) {
        const SChecklistChoice answer =
            services.AskChecklist(DocumentDialogIds::CHECKLIST_NOT_IN_LIBRARY, analysisChecklist, active);
        StopCheckingUnless(answer.alwaysCheck);
        Apply(answer.choice, answer.selectedName);
        return;
    }
    if (store.GetNumber(SETTING_SYNC_CHECK_NO_PROMPT) != 0) {
        Apply(SChecklistChoice::UseForThisAnalysis, analysisChecklist);
        return;
    }
    const SChecklistChoice answer = services.AskChecklist(DocumentDialogIds::CHECKLIST_SYNC, analysisChecklist, active);
    StopCheckingUnless(answer.alwaysCheck);
    // Applies the analysis's own checklist, not answer.selectedName as the two dialogs above do.
    Apply(answer.choice, analysisChecklist);
}

/*
 * Answers the document's requests by forwarding them to the word automation, the list of risk
 * scoring systems, the active checklist and the library's dialogs. The class holds no state of its
 * own: each call fetches the object that does the work. Only a failed checklist load is reported
 * to the user from here.
 */
#include "app/DocumentServices.h"

#include "app/StringIds.h"
#include "core/services/Prompt.h"
#include "library/ActiveChecklist.h"
#include "library/ChecklistDialogs.h"
#include "library/DynamicChecklist.h"
#include "platform/word/WordAutomation.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelList.h"

bool CDocumentServices::IsWordConnected()
{
    return GetWordAutomation().IsConnected();
}

void CDocumentServices::SetCurrentRiskModel(CRiskModelBase *model, bool fromDocument, int creator)
{
    // The document's system is made by CreateRiskModel, which makes this module's class.
    GetRiskModelList().SetCurrent(dynamic_cast<CRiskModel *>(model), fromDocument, creator);
}

void CDocumentServices::ReleaseRiskModel(const CRiskModelBase *model)
{
    GetRiskModelList().Release(model);
}

void CDocumentServices::LoadActiveChecklist(int applicationKind)
{
    CDynamicChecklist &checklist = GetActiveChecklist();
    // The name and the error text are read after the failed load, so the message describes the
    // state which that load left behind. The caller gets no result and carries on.
    if (!checklist.Load(applicationKind)) {
        PromptMessage(IDS_APP_CHECKLIST_KEPT,
            PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING,
            {checklist.GetActiveChecklistName(), checklist.GetLoadError()});
    }
}

bool CDocumentServices::IsChecklistInLibrary(const QString &name)
{
    return CDynamicChecklist::IsChecklistInLibrary(name);
}

SChecklistChoice CDocumentServices::AskChecklist(
    int dialogId, const QString &analysisChecklist, const QString &activeChecklist)
{
    const SChecklistChoiceAnswer answer =
        GetChecklistDialogs().AskChecklistChoice(dialogId, analysisChecklist, activeChecklist);
    // The dialogs' answer and the document's choice are separate types, so a field added to one
    // must be carried over here by hand.
    SChecklistChoice choice;
    choice.choice = answer.choice;
    choice.selectedName = answer.chosenFile;
    choice.alwaysCheck = answer.alwaysCheck;
    return choice;
}

bool CDocumentServices::ConfirmFileUpdate()
{
    return GetChecklistDialogs().ConfirmFileUpdate();
}

#include "workspace/SheetPage.h"

#include "core/services/Prompt.h"
#include "spelling/StringIds.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/SheetSpellCycle.h"

CSheetPage::CSheetPage(unsigned templateId, const QString &title, CQuillestraPropertySheet &sheet)
    : CHelpPropertyPage(templateId, title)
    , m_sheet(sheet)
{
}

bool CSheetPage::OnCommand(int)
{
    return false;
}

bool CSheetPage::UpdateCommand(int, QAction &)
{
    return false;
}

bool CSheetPage::OnSetActive()
{
    m_sheet.RememberActivePage();
    return CHelpPropertyPage::OnSetActive();
}

void CSheetPage::OnPageRequest(int code)
{
    switch (code) {
    case REQUEST_CHECK_SPELLING:
        CheckSpelling();
        break;
    case REQUEST_SPELLING_COMPLETE:
        PromptTitledMessage(
            IDS_SPELLING_COMPLETE_CAPTION, IDS_SPELLING_COMPLETE, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
        break;
    default:
        break;
    }
}

void CSheetPage::CheckSpelling()
{
    m_sheet.OnPageSpellChecked(*this, SPageSpellEnd());
}

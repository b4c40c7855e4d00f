#include "workspace/SheetPage.h"

#include "workspace/QuillestraPropertySheet.h"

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

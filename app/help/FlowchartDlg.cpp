/*
 * Shows one flowchart page in a browser dialog. The kind is read once, during initialisation,
 * which replaces the constructor's default caption and loads the page; a kind set later changes
 * neither.
 */
#include "app/help/FlowchartDlg.h"

#include "app/help/Flowcharts.h"
#include "app/help/HelpBrowser.h"
#include "app/help/HelpResources.h"
#include "app/help/HelpStringIds.h"
#include "core/services/StringTable.h"

CFlowchartDlg::CFlowchartDlg(QWidget *parent)
    : CHtmlBrowserDlg(IDD_FLOWCHART, 560, 406, parent)
{
    setWindowTitle(LoadResString(IDS_FLOWCHART_PROCESS));
}

void CFlowchartDlg::OnInitDialog()
{
    CHtmlBrowserDlg::OnInitDialog();
    const SFlowchart flowchart = GetFlowchart(m_kind);
    setWindowTitle(LoadResString(flowchart.captionId));
    GetBrowser()->ShowPage(JoinHelpPath(GetHelpResources().GetHelpFolder(), flowchart.page));
}

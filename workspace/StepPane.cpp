#include "workspace/StepPane.h"

#include <QPushButton>

#include "core/records/QVInfo.h"
#include "core/services/ChangeNotification.h"
#include "ui/ObjectTreeCtrl.h"
#include "ui/TreeNavigation.h"
#include "ui/UiHelpers.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/GuidanceDialogs.h"

CStepPane::CStepPane(unsigned templateId, CAnalysisPropertyPage &page, const QModelIndex &node, CQVInfo &item)
    : CHelpDialogEx(templateId, &page)
    , m_page(page)
    , m_node(node)
    , m_item(item)
{
}

CStepPane::~CStepPane()
{
    if (m_page.GetDetailsPane() == this)
        m_page.SetDetailsPane(nullptr);
}

void CStepPane::OnInitDialog()
{
    CHelpDialogEx::OnInitDialog();
    LoadAnalysisLimits();
    // The count starts from the analysis as it is when the pane opens.
    if (CQVInfo *root = m_page.GetRoot())
        m_pairs.Get(*root, m_item);
    UpdateStepButtons();
}

void CStepPane::OnAppChange(unsigned mask)
{
    if (mask & ChangeKinds::OPTIONS)
        LoadAnalysisLimits();
    if (mask & ChangeKinds::HIDDEN_ITEMS)
        Refresh(REFRESH_KEEP);
}

void CStepPane::LoadAnalysisLimits()
{
    m_limits = ::LoadAnalysisLimits();
}

QModelIndex CStepPane::GetBackNode() const
{
    return m_node.isValid() ? TreeGetPrevItem(*m_node.model(), m_node) : QModelIndex();
}

QModelIndex CStepPane::GetNextNode() const
{
    return m_node.isValid() ? TreeGetNextItem(*m_node.model(), m_node) : QModelIndex();
}

void CStepPane::ConnectStepButtons()
{
    if (auto *back = qobject_cast<QPushButton *>(FindControlById(this, IDC_BACK)))
        connect(back, &QPushButton::clicked, this, &CStepPane::OnBack);
    if (auto *next = qobject_cast<QPushButton *>(FindControlById(this, IDC_NEXT)))
        connect(next, &QPushButton::clicked, this, &CStepPane::OnNext);
}

void CStepPane::UpdateStepButtons()
{
    if (QWidget *back = FindControlById(this, IDC_BACK))
        back->setEnabled(GetBackNode().isValid());
    if (QWidget *next = FindControlById(this, IDC_NEXT))
        next->setEnabled(GetNextNode().isValid());
}

void CStepPane::OnBack()
{
    const QModelIndex node = GetBackNode();
    if (node.isValid())
        m_page.GetTree().setCurrentIndex(node);
}

void CStepPane::OnNext()
{
    const QModelIndex node = GetNextNode();
    if (node.isValid())
        m_page.GetTree().setCurrentIndex(node);
}

void CStepPane::OnPairsAdded(int share)
{
    CQVInfo *root = m_page.GetRoot();
    if (!root)
        return;
    // The advice dialogs switch themselves off when their box is cleared, in whichever pane they were
    // shown: the limits are read again, so that no pane shows advice the user has just declined.
    LoadAnalysisLimits();
    const SAnalysisAlerts alerts = m_pairs.Add(*root, m_item, share, m_limits);
    if (alerts.overAnalysis)
        ShowOverAnalysisCaution(false, this);
    if (alerts.speeding)
        ShowSpeedingAssessmentInfo(false, this);
}

void CStepPane::OnPairsRemoved(int leaves)
{
    if (CQVInfo *root = m_page.GetRoot())
        m_pairs.Remove(*root, m_item, leaves);
}

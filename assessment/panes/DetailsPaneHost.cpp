/*
 * Turns a move of the grid's current cell into the pane to show: the column gives a pane group,
 * ChoosePane weighs it against the shown pane, the row's hazard and the read-only state of the two
 * risk levels, and the chosen pane is loaded, enabled and raised in a stacked layout. m_panes owns
 * the panes while m_shown only points at one of them, so m_shown has to be cleared before its pane
 * is destroyed. Most notifications from the grid ignore the values they carry and make the shown
 * pane read its hazard again.
 */
#include "assessment/panes/DetailsPaneHost.h"

#include <QStackedLayout>
#include <QWidget>

#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentGrid.h"
#include "assessment/PaneSwitch.h"
#include "assessment/panes/ControlSystemInfoPane.h"
#include "assessment/panes/DetailsPaneDlg.h"
#include "assessment/panes/GeneralTaskForm.h"

CDetailsPaneHost::CDetailsPaneHost(CAssessmentGrid &grid, const CAssessColumnRegistry &registry, QWidget &area)
    : m_grid(grid)
    , m_registry(registry)
    , m_area(area)
    , m_stack(new QStackedLayout(&area))
    , m_empty(new QWidget(&area))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_empty);
}

CDetailsPaneHost::~CDetailsPaneHost()
{
    // The panes go before the area, which would otherwise delete them as its children a second time.
    m_shown = nullptr;
    // Destroying a child widget takes it out of its parent's child list, so the area no longer
    // finds the panes when its own turn comes.
    m_panes.clear();
}

void CDetailsPaneHost::AddPane(std::unique_ptr<CDetailsPaneDlg> pane)
{
    if (!pane)
        return;
    const int group = pane->GetPaneGroup();
    // The old pane lives until the assignment at the end replaces its pointer. It is hidden and
    // taken out of the stack before that, or m_shown would be left pointing at a destroyed pane.
    if (auto old = m_panes.find(group); old != m_panes.end()) {
        if (m_shown == old->second.get())
            HideShownPane();
        m_stack->removeWidget(old->second.get());
    }
    pane->setParent(&m_area);
    pane->EnsureInitialized();
    m_stack->addWidget(pane.get());
    // Adding a pane must not change what is visible, so the layout is set back to the shown pane
    // or the empty widget.
    m_stack->setCurrentWidget(m_shown ? static_cast<QWidget *>(m_shown) : m_empty);
    m_panes[group] = std::move(pane);
}

CDetailsPaneDlg *CDetailsPaneHost::GetPane(int group) const
{
    const auto found = m_panes.find(group);
    return found == m_panes.end() ? nullptr : found->second.get();
}

void CDetailsPaneHost::HideShownPane()
{
    m_shown = nullptr;
    m_stack->setCurrentWidget(m_empty);
}

int CDetailsPaneHost::GetShownPaneGroup() const
{
    return m_shown ? m_shown->GetPaneGroup() : 0;
}

void CDetailsPaneHost::OnCurrentCellMoved(int row, int col)
{
    // A row without a record and a record without a hazard both give null here, which the pane
    // takes as a request to clear itself.
    const AssessRowRecord *record = m_grid.GetRowRecord(row);
    CHazardInfo *hazard = record ? record->hazard : nullptr;
    const int columnGroup = m_registry.GetPaneGroup(m_grid.GetColumnIdAt(col));
    const SPaneSwitch choice = ChoosePane(GetShownPaneGroup(),
        columnGroup,
        GetPane(columnGroup) != nullptr,
        hazard != nullptr,
        m_grid.IsRiskLevelReadOnly(1),
        m_grid.IsRiskLevelReadOnly(2));
    // This can be the whole effect of a move: if the chosen group has no pane, the method ends
    // after it.
    if (choice.hideShown)
        HideShownPane();
    CDetailsPaneDlg *pane = GetPane(choice.group);
    if (!pane)
        return;
    if (auto *taskForm = dynamic_cast<CGeneralTaskForm *>(pane)) {
        // Only a positive index counts as a present column. Otherwise the form gets an empty text
        // and disables its sub-process field.
        const bool withSubProcess = m_grid.FindColumn(AssessColumn::SUB_PROCESS) > 0;
        taskForm->SetTexts(withSubProcess ? m_grid.GetCellText(row, AssessColumn::SUB_PROCESS) : QString(),
            m_grid.GetCellText(row, AssessColumn::USER),
            m_grid.GetCellText(row, AssessColumn::TASK),
            m_grid.GetCellText(row, AssessColumn::ALT_METHOD));
    }
    pane->LoadFromItem(hazard);
    // The control-system pane shows what the page finds for the hazard, not fields of the hazard.
    if (auto *controlSystems = dynamic_cast<CControlSystemInfoPane *>(pane))
        controlSystems->SetData(hazard ? m_grid.ControlSystemPaneTexts(*hazard) : std::array<QString, 4>{});
    // A newly chosen pane is filled and enabled before it is raised, so it does not appear with
    // the data of the row it last served.
    pane->EnableControls(choice.enable);
    Show(pane);
}

void CDetailsPaneHost::Show(CDetailsPaneDlg *pane)
{
    m_shown = pane;
    if (m_stack->currentWidget() != pane)
        m_stack->setCurrentWidget(pane);
}

// Hands the pane the hazard pointer it already holds, so that hazard must still exist. After
// HideShownPane there is no pane to reload and nothing happens.
void CDetailsPaneHost::ReloadShownPane()
{
    if (m_shown)
        m_shown->LoadFromItem(m_shown->GetItem());
}

void CDetailsPaneHost::ShowText(int, const QString &)
{
    ReloadShownPane();
}

void CDetailsPaneHost::Reload(const CHazardInfo &)
{
    ReloadShownPane();
}

void CDetailsPaneHost::ShowStatus(bool, int, int)
{
    ReloadShownPane();
}

void CDetailsPaneHost::SetLevels(const std::array<qint32, 3> &)
{
    ReloadShownPane();
}

void CDetailsPaneHost::SetLevel(int)
{
    ReloadShownPane();
}

void CDetailsPaneHost::ShowPhotoSetCaption(const QString &)
{
    ReloadShownPane();
}

void CDetailsPaneHost::SetControlSystemTexts(const std::array<QString, 4> &texts)
{
    // The cast gives null both when no pane is shown and when another one is. The texts are then
    // dropped, and the next move onto the control-system pane fetches them anew.
    if (auto *pane = dynamic_cast<CControlSystemInfoPane *>(m_shown))
        pane->SetData(texts);
}

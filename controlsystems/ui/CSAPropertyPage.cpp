#include "controlsystems/ui/CSAPropertyPage.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "assessment/GridFilterCriteria.h"
#include "controlsystems/ui/CSAForm.h"
#include "controlsystems/ui/CSASpelling.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/CSAList.h"
#include "core/records/CSASetList.h"
#include "core/services/ChangeNotification.h"
#include "workspace/QuillestraPropertySheet.h"

CCSAPropertyPage::CCSAPropertyPage(CQuillestraPropertySheet &sheet)
    : CSheetPage(IDD, CQuillestraPropertySheet::PageCaption(2), sheet)
    , m_form(new CCSAForm(m_editor, this))
{
    setObjectName(QStringLiteral("CSAPropertyPage"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_form);
    connect(m_form, &CCSAForm::ShowHazardsRequested, this, &CCSAPropertyPage::OnShowHazards);
    RegisterChangeCallback(ChangeKinds::CONTROL_SYSTEMS, &CCSAPropertyPage::OnChangeNotify, this);
}

CCSAPropertyPage::~CCSAPropertyPage()
{
    UnregisterChangeCallback(ChangeKinds::CONTROL_SYSTEMS, &CCSAPropertyPage::OnChangeNotify, this);
}

void CCSAPropertyPage::OnChangeNotify(unsigned mask, void *context)
{
    auto *page = static_cast<CCSAPropertyPage *>(context);
    // Another window changed control systems, groups or the method: the shown page reads them again, so
    // that its next edit starts from them. A hidden page reads them when it becomes active.
    if (!(mask & ChangeKinds::CONTROL_SYSTEMS) || page->m_editor.IsBroadcasting() || !page->m_editor.GetAnalysis()
        || !page->isVisible())
        return;
    page->m_editor.Activate();
    page->m_form->Refresh();
}

void CCSAPropertyPage::OnDocumentChanged(CQuillestraDoc *document)
{
    m_editor.Bind(document ? document->GetAnalysisInfo() : nullptr);
    m_showGeneral = true;
    m_preselectGroup = m_preselectControlSystem = 0;
    if (isVisible())
        OnSetActive();
}

bool CCSAPropertyPage::OnSetActive()
{
    m_editor.Activate();
    // The grid's request: its group becomes current, or its control system is selected in the list.
    if (CAnalysisInfo *analysis = m_editor.GetAnalysis()) {
        if (m_preselectGroup != 0) {
            if (CCSASetInfo *group = analysis->GetControlSystemGroups().FindById(m_preselectGroup))
                m_editor.SetCurrentGroup(group);
        } else if (m_preselectControlSystem != 0) {
            if (CCSAInfo *record = analysis->GetControlSystems().FindById(m_preselectControlSystem))
                m_editor.SetCurrent(record);
        }
    }
    m_preselectGroup = m_preselectControlSystem = 0;
    m_form->Refresh();
    if (m_showGeneral) {
        m_showGeneral = false;
        m_form->ShowTab(CCSAForm::GENERAL_TAB);
    }
    return CSheetPage::OnSetActive();
}

bool CCSAPropertyPage::OnKillActive()
{
    m_editor.SyncHazardCopies();
    return CSheetPage::OnKillActive();
}

void CCSAPropertyPage::OnShowHazards(qint32 id)
{
    Sheet().PostToAssessmentPage(int(GridFilterKind::CONTROL_SYSTEM), QString::number(id));
}

bool CCSAPropertyPage::OnCommand(int id)
{
    if (id == ID_SPELLING) {
        Sheet().SetSpellCheckOrigin(2);
        CheckSpelling();
        return true;
    }
    QLineEdit *edit = m_form->GetFocusedEdit();
    if (!edit || (id != ID_EDIT_COPY && id != ID_EDIT_CUT && id != ID_EDIT_PASTE))
        return false;
    if (id == ID_EDIT_COPY)
        edit->copy();
    else if (id == ID_EDIT_CUT)
        edit->cut();
    else
        edit->paste();
    return true;
}

bool CCSAPropertyPage::UpdateCommand(int id, QAction &action)
{
    if (id == ID_SPELLING) {
        action.setEnabled(m_editor.GetAnalysis() != nullptr);
        return true;
    }
    if (id != ID_EDIT_COPY && id != ID_EDIT_CUT && id != ID_EDIT_PASTE)
        return false;
    action.setEnabled(m_form->GetFocusedEdit() != nullptr);
    return true;
}

void CCSAPropertyPage::CheckSpelling()
{
    CheckCSASpelling(*this);
}

CSheetPage *MakeCSASheetPage(CQuillestraPropertySheet &sheet)
{
    return new CCSAPropertyPage(sheet);
}

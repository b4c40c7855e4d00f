// The pictures of the control-system assessment: its page for each method, the Tools dialog (also on an
// IEC 62061 analysis), the group
// name dialog and the safety functions editor, on the sample with control systems and a group; and the
// assessment grid's Control System Information pane on a hazard that refers to one of them.

#include <QStringList>
#include <QTabWidget>

#include "app/RecordClasses.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentPage.h"
#include "assessment/panes/DetailsPaneHost.h"
#include "controlsystems/ui/CSADlg.h"
#include "controlsystems/ui/CSAForm.h"
#include "controlsystems/ui/CSAPropertyPage.h"
#include "controlsystems/ui/CSASetPropertiesDlg.h"
#include "controlsystems/ui/EditSafetyFunctionsDlg.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/CSAList.h"
#include "core/records/CSASetList.h"
#include "core/records/HazardInfo.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridView.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "scenes/SceneRegistry.h"
#include "workspace/QuillestraPropertySheet.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QSize SHEET_SIZE(1100, 720);

// The sample with three scored control systems, a group of two, a hazard assigned to the group and one
// to a control system.
bool OpenSampleWithControlSystems(const SSceneContext &context, CQuillestraDoc &doc, int method)
{
    // The same six types that RegisterCSAScenes makes page pictures for; a method added there
    // belongs here too.
    for (const int type : {0, 1, 2, 5, 6, 7})
        GetBuiltInSafetyRiskModel(type, true);
    // The order of the tests matters: the document has to be open before its analysis is asked
    // for. On false the callers return an empty image.
    if (GetRecordClasses().empty() || !doc.OnOpenDocument(context.sampleAnalysis) || !doc.GetAnalysisInfo())
        return false;
    CAnalysisInfo &analysis = *doc.GetAnalysisInfo();
    analysis.SetControlSystemMethod(method);
    // The factors are stored levels, not list positions, and stand for factors 1 to 3.
    const struct
    {
        const char16_t *name;
        const char16_t *description;
        const char16_t *person;
        qint32 factors[3];
    } systems[] = {
        {u"Guard door interlock", u"Stops the press when the guard door opens", u"Maintenance lead", {1, 1, 0}},
        {u"Light curtain", u"Stops the stroke when the curtain is interrupted", u"Safety engineer", {1, 1, 1}},
        {u"Two-hand control", u"Keeps both hands on the controls during the stroke", u"Safety engineer", {0, 1, 0}},
    };
    // Borrowed pointers to the records the analysis owns. They are used again after the loop, so
    // the records must stay where they are while more are added.
    std::vector<CCSAInfo *> made;
    for (const auto &s : systems) {
        CCSAInfo *record = analysis.GetControlSystems().AddNew(nullptr);
        record->SetName(QString::fromUtf16(s.name));
        record->m_description = QString::fromUtf16(s.description);
        record->m_person = QString::fromUtf16(s.person);
        record->m_factor1 = s.factors[0];
        // Under method 5 just the first factor is scored; the other two get -1, which means no
        // choice.
        record->m_factor2 = method == 5 ? -1 : s.factors[1];
        record->m_factor3 = method == 5 ? -1 : s.factors[2];
        // IEC 62061 needs all four fields. Probability level 2 is shown as class 3 of the list 5,
        // 4, 3, 2, 1, and avoidance level 1 as class 3 of the list 4, 3, 1.
        if (method == 7) {
            record->m_factor3 = 2;
            record->m_factor4 = 1;
        }
        record->m_methodType = method;
        record->m_status = CCSAInfo::STATUS_GREEN;
        made.push_back(record);
    }
    // The group takes in the first two control systems by id. The third stays outside it and is
    // given to no hazard.
    CCSASetInfo *group = analysis.GetControlSystemGroups().AddNamed(u"Press guarding"_s);
    group->GetMembers().Add(quint32(made[0]->GetId()));
    group->GetMembers().Add(quint32(made[1]->GetId()));
    int k = 0;
    // Clears whatever assignments the sample came with, so that the pictures depend on this setup
    // alone. The first hazard visited then gets the group, the second the light curtain directly,
    // and the rest nothing. The indexes 0 and 1 passed to RenderInformationPane are meant for
    // these two.
    ForEachHazard(analysis, [&](CHazardInfo &hazard) {
        hazard.m_controlSystems.RemoveAll();
        hazard.m_assignedCSAId = 0;
        hazard.m_assignedGroupName.clear();
        if (k == 0) {
            // A group assignment records the group's id and name and also copies each member into
            // the hazard. A direct assignment is just the copy, with the id left at 0.
            hazard.m_assignedCSAId = group->GetId();
            hazard.m_assignedGroupName = group->GetName();
            hazard.m_controlSystems.AddCopy(*made[0], false);
            hazard.m_controlSystems.AddCopy(*made[1], false);
        } else if (k == 1) {
            hazard.m_controlSystems.AddCopy(*made[1], false);
        }
        ++k;
    });
    return true;
}

QImage RenderPage(const SSceneContext &context, int method, int tab)
{
    CQuillestraDoc doc;
    if (!OpenSampleWithControlSystems(context, doc, method))
        return {};
    // Only the page shown is made: the others stand in.
    CQuillestraPropertySheet sheet(GetActiveChecklist(), nullptr, [](int index, CQuillestraPropertySheet &owner) {
        return index == 2 ? MakeCSASheetPage(owner) : nullptr;
    });
    // The cast is unchecked, so the index 2 here, in the factory above and in setCurrentIndex
    // below has to stay the same number.
    auto *page = static_cast<CCSAPropertyPage *>(sheet.GetSheetPage(2));
    sheet.OnDocumentChanged(&doc);
    sheet.setCurrentIndex(2);
    // The image of this first grab is dropped. The form gets its selected control system and its
    // tab afterwards, and the second grab is the picture returned.
    GrabWidget(sheet, SHEET_SIZE);
    page->Form().Refresh(u"Light curtain"_s);
    page->Form().ShowTab(tab);
    return GrabWidget(sheet, SHEET_SIZE);
}

QImage RenderDialog(const SSceneContext &context, int method)
{
    CQuillestraDoc doc;
    if (!OpenSampleWithControlSystems(context, doc, method))
        return {};
    CCSADlg dialog(*doc.GetAnalysisInfo());
    // Has to come before ShowTab: the dialog's own initialization ends by switching to the General
    // tab and would undo the choice.
    dialog.EnsureInitialized();
    dialog.Form().ShowTab(CCSAForm::ASSESSMENT_TAB);
    return GrabWidget(dialog);
}

QImage RenderSetProperties(const SSceneContext &)
{
    CCSASetPropertiesDlg dialog(u"CSGroup-02"_s);
    return GrabWidget(dialog);
}

QImage RenderSafetyFunctions(const SSceneContext &)
{
    // A checklist of the scene's own with two types of safety functions.
    CDynamicChecklist checklist;
    const int list = ChecklistLists::SAFETY_FUNCTIONS;
    const std::pair<QString, QStringList> types[] = {
        {u"Stopping"_s, {u"Emergency stop"_s, u"Safe torque off"_s, u"Protective stop of the press stroke"_s}},
        {u"Guarding"_s, {u"Interlocked guard door"_s, u"Light curtain muting"_s}},
    };
    // A type goes in before its functions, because AddSubItem finds the type by its name.
    for (const auto &[type, functions] : types) {
        checklist.AddItem(list, type, false);
        for (const QString &function : functions)
            checklist.AddSubItem(list, type, function, false);
    }
    // The dialog works on the local checklist, which is declared earlier and therefore destroyed
    // later.
    CEditSafetyFunctionsDlg dialog(checklist);
    dialog.EnsureInitialized();
    return GrabWidget(dialog);
}

// The assessment page with the current cell on the Control System column of the hazard in row.
QImage RenderInformationPane(const SSceneContext &context, int hazardIndex)
{
    CQuillestraDoc doc;
    if (!OpenSampleWithControlSystems(context, doc, 0))
        return {};
    CQuillestraPropertySheet sheet(GetActiveChecklist(), nullptr, &MakeAssessmentSheetPage);
    // Page 1 is the assessment page, and the cast relies on the factory making that type for this
    // index.
    auto *page = static_cast<CAssessmentPage *>(sheet.GetSheetPage(1));
    page->ResetView(&doc);
    sheet.setCurrentIndex(1);
    GrabWidget(sheet, SHEET_SIZE, &page->GridView());
    CGridCore &grid = page->GridView().Grid();
    // Starts at -1 so that the first row with a hazard counts as 0. Rows without a hazard do not
    // raise the count: for hazardIndex 1 the loop stops at the second row that has one.
    int seen = -1;
    int row = 1;
    for (; row <= grid.GetRowCount(); ++row) {
        if (page->Core().GetRowRecord(row)->hazard && ++seen == hazardIndex)
            break;
    }
    const int col = page->Core().FindColumn(AssessColumn::CONTROL_SYSTEM);
    // If the loop found too few hazards, row is one past the last row. That, a missing column or a
    // refused cell gives an empty image instead of a picture of the wrong place.
    if (col <= 0 || row > grid.GetRowCount() || !grid.SetCurrentCell(row, col))
        return {};
    return GrabWidget(sheet, SHEET_SIZE, &page->GridView());
}

void RegisterCSAScenes(CSceneRegistry &registry)
{
    // The text completes the scene's name: method 5 becomes "csa-page-assessment-vossline".
    const std::pair<int, const char16_t *> methods[] = {{0, u"categories"},
        {1, u"performance-levels"},
        {2, u"control-reliability"},
        {6, u"robotic-systems"},
        {5, u"vossline"},
        {7, u"iec-62061"}};
    for (const auto &[method, name] : methods) {
        // Captured by value below, because the scene function runs later, when this loop has long
        // ended.
        const int type = method;
        registry.Add(u"csa-page-assessment-%1"_s.arg(QString::fromUtf16(name)),
            [type](const SSceneContext &context) { return RenderPage(context, type, CCSAForm::ASSESSMENT_TAB); });
    }
    registry.Add(u"csa-page-general"_s,
        [](const SSceneContext &context) { return RenderPage(context, 1, CCSAForm::GENERAL_TAB); });
    registry.Add(u"csa-dialog"_s, [](const SSceneContext &context) { return RenderDialog(context, 1); });
    // An analysis scored with a method the dialog does not offer: kept, and the dialog says why.
    registry.Add(u"csa-dialog-iec-62061"_s, [](const SSceneContext &context) { return RenderDialog(context, 7); });
    registry.Add(u"csa-set-properties"_s, &RenderSetProperties);
    registry.Add(u"csa-safety-functions"_s, &RenderSafetyFunctions);
    // The last argument counts hazards from 0 in the order of the grid's rows: 0 for the one with
    // the group, 1 for the one with a single control system.
    registry.Add(u"csa-information-pane-group"_s, [](const SSceneContext &c) { return RenderInformationPane(c, 0); });
    registry.Add(u"csa-information-pane"_s, [](const SSceneContext &c) { return RenderInformationPane(c, 1); });
}

// Constructed during static initialization, which hands RegisterCSAScenes over without an explicit
// call.
const CSceneRegistration registration(&RegisterCSAScenes);

} // namespace

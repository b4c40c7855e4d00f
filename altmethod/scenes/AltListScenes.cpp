// The pictures of the alternative method's lists: the Control System topic with the sample's control
// systems (two of one name, one chosen), the List of Tasks topic with tagged tasks and with hand-made
// entries, and the Edit Task dialog.

#include <QTest>

#include "altmethod/AMNodeTable.h"
#include "altmethod/AltTaskList.h"
#include "altmethod/ui/AltMethodPropertyPage.h"
#include "altmethod/ui/EditTaskDlg.h"
#include "app/RecordClasses.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AltMethodInfo.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/CSAList.h"
#include "core/records/TaskInfo.h"
#include "library/ActiveChecklist.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "scenes/SceneRegistry.h"
#include "ui/UiHelpers.h"
#include "workspace/QuillestraPropertySheet.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QSize SHEET_SIZE(1100, 720);

// Tags the first task of the first users, as the Identify Hazards page would.
void TagTasks(CQVInfo &item, int &left)
{
    for (int k = 0; k < item.GetChildren().GetSize() && left > 0; ++k) {
        CQVInfo *child = item.GetChildren().GetAt(k);
        if (auto *task = dynamic_cast<CTaskInfo *>(child)) {
            task->SetSelected(1);
            --left;
            return;
        }
        TagTasks(*child, left);
    }
}

// The sample with three scored control systems, two of them of one name, the second of those chosen
// for the alternative method, and three tagged tasks.
bool OpenSample(const SSceneContext &context, CQuillestraDoc &doc)
{
    for (const int type : {0, 1, 2, 5, 6, 7})
        GetBuiltInSafetyRiskModel(type, true);
    if (GetRecordClasses().empty() || !doc.OnOpenDocument(context.sampleAnalysis) || !doc.GetAnalysisInfo())
        return false;
    CAnalysisInfo &analysis = *doc.GetAnalysisInfo();
    analysis.SetControlSystemMethod(1);
    const struct
    {
        const char16_t *name;
        qint32 factors[3];
    } systems[] = {{u"Light curtain", {1, 1, 0}}, {u"Door interlock", {1, 0, 1}}, {u"Door interlock", {0, 0, -1}}};
    for (const auto &system : systems) {
        CCSAInfo *record = analysis.GetControlSystems().AddNew(nullptr);
        record->SetName(QString::fromUtf16(system.name));
        record->m_methodType = 1;
        record->m_factor1 = system.factors[0];
        record->m_factor2 = system.factors[1];
        record->m_factor3 = system.factors[2];
    }
    const qint32 chosen = analysis.GetControlSystems().GetAt(analysis.GetControlSystems().GetSize() - 2)->GetId();
    analysis.GetAltMethod().ControlSystemIds = {quint32(chosen)};
    int left = 3;
    TagTasks(analysis, left);
    return true;
}

QImage RenderPane(const SSceneContext &context, int node, bool manual)
{
    CQuillestraDoc doc;
    if (!OpenSample(context, doc))
        return {};
    CAltMethodInfo &method = doc.GetAnalysisInfo()->GetAltMethod();
    if (manual) {
        method.ManualTaskSelection = 1;
        AltTaskList::Add(method, u"Clear a jam at the infeed"_s, u"Operator"_s, QString());
        AltTaskList::Add(method, u"Adjust the guide rails"_s, u"Setter"_s, QString());
        AltTaskList::Add(method, u"Purge the hydraulic lines"_s, QString(), QString());
    }
    // Only the page shown is made: the others stand in.
    CQuillestraPropertySheet sheet(GetActiveChecklist(), nullptr, [](int index, CQuillestraPropertySheet &owner) {
        return index == 3 ? MakeAltMethodSheetPage(owner) : nullptr;
    });
    auto *page = static_cast<CAltMethodPropertyPage *>(sheet.GetSheetPage(3));
    sheet.OnDocumentChanged(&doc);
    sheet.setCurrentIndex(3);
    GrabWidget(sheet, SHEET_SIZE);
    page->SelectNode(node);
    return GrabWidget(sheet, SHEET_SIZE);
}

QImage RenderEditTask(const SSceneContext &)
{
    CAMEditTaskDlg dialog(QString(), QString(), QString(), true);
    QTest::keyClicks(FindControlById(&dialog, CAMEditTaskDlg::IDC_TASK), u"Clear a jam at the infeed"_s);
    return GrabWidget(dialog);
}

void RegisterAltListScenes(CSceneRegistry &registry)
{
    registry.Add(u"am-pane-control-system"_s,
        [](const SSceneContext &context) { return RenderPane(context, AM_NODE_CONTROL_SYSTEM, false); });
    registry.Add(
        u"am-pane-tasks"_s, [](const SSceneContext &context) { return RenderPane(context, AM_NODE_TASKS, false); });
    registry.Add(u"am-pane-tasks-manual"_s,
        [](const SSceneContext &context) { return RenderPane(context, AM_NODE_TASKS, true); });
    registry.Add(u"am-edit-task"_s, &RenderEditTask);
}

const CSceneRegistration registration(&RegisterAltListScenes);

} // namespace

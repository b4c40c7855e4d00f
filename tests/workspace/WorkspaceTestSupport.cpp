/*
 * Supplies the workspace tests with a loaded checklist, a sample analysis tree and a way to
 * compare trees as text. The fixture loads the active checklist before a test and discards it
 * afterwards, so changes made by one test do not reach the next. MachineryAnalysis builds the tree
 * unarranged, and ArrangedMachineryNames gives the order expected after arranging, in the indented
 * form that DisplayedNames produces.
 */
#include "tests/workspace/WorkspaceTestSupport.h"

#include "core/records/HazardInfo.h"
#include "core/records/ProcessAnalysisInfo.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ChecklistService.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"

using namespace Qt::Literals::StringLiterals;

WorkspaceTest::WorkspaceTest()
{
    // A failed load marks the test as failed but does not stop it, so later expectations may fail
    // as a consequence.
    EXPECT_TRUE(Checklist().Load(3, QStringLiteral(QUILL_FIXTURES_DIR "/app/library/Machinery.qvd")));
}

WorkspaceTest::~WorkspaceTest()
{
    DiscardActiveChecklist();
}

CDynamicChecklist &WorkspaceTest::Checklist()
{
    return GetActiveChecklist();
}

QStringList WorkspaceTest::Shown()
{
    QStringList texts;
    for (const CScriptedPrompt::Shown &shown : m_prompt.Get().GetShown())
        texts << shown.text;
    return texts;
}

CQVInfo *AddStored(CQVInfo &parent, std::unique_ptr<CQVInfo> child)
{
    // The stand-in checklist gives every child the same key: the children stay as appended.
    IDynamicChecklist *active = InstallDynamicChecklist(nullptr);
    // The parent takes ownership; the returned pointer is borrowed from it.
    CQVInfo *added = parent.AddChild(std::move(child), false);
    // The previous checklist has to be back before returning, so that only this one insertion runs
    // without it.
    InstallDynamicChecklist(active);
    return added;
}

std::unique_ptr<CAnalysisInfo> MachineryAnalysis()
{
    auto root = std::make_unique<CProcessAnalysisInfo>();
    root->SetName(u"Line"_s);
    root->SetApplication(CAnalysisInfo::APPLICATION_PROCESS);
    // Mixer, Conveyor, Press is the reverse of the arranged order, and Load parts likewise comes
    // before Start up, so arranging has something to move.
    auto mixer = std::make_unique<CSubProcessInfo>(u"Mixer"_s, 0);
    mixer->GetData().SetValue(u"Details"_s, u"Tank 3"_s);
    AddStored(*root, std::move(mixer));
    AddStored(*root, std::make_unique<CSubProcessInfo>(u"Conveyor"_s, 0));
    CQVInfo *press = AddStored(*root, std::make_unique<CSubProcessInfo>(u"Press"_s, 0));
    AddStored(*press, std::make_unique<CUserInfo>(u"Maintenance|Technician"_s, 0));
    CQVInfo *operatorUser = AddStored(*press, std::make_unique<CUserInfo>(u"Operator"_s, 0));
    CQVInfo *load = AddStored(*operatorUser, std::make_unique<CTaskInfo>(u"Load parts"_s, 0));
    AddStored(*operatorUser, std::make_unique<CTaskInfo>(u"Start up"_s, 0));
    AddStored(*load, std::make_unique<CHazardInfo>(u"Shock"_s, QString(), u"Electrical"_s, 0));
    AddStored(*load, std::make_unique<CHazardInfo>(u"Crushing"_s, QString(), u"Mechanical"_s, 0));
    return root;
}

namespace {

void CollectNames(const CQVInfo &item, int depth, QStringList &names)
{
    // Two spaces per level, parent before children: Operator at depth 2 becomes "    Operator".
    names << QString(2 * depth, u' ') + item.GetName();
    const CQVChildArray &children = item.GetChildren();
    for (int k = 0; k < children.GetSize(); ++k)
        CollectNames(*children.GetAt(k), depth + 1, names);
}

} // namespace

QStringList DisplayedNames(const CQVInfo &root)
{
    QStringList names;
    CollectNames(root, 0, names);
    return names;
}

// Has to match MachineryAnalysis record for record: one added there needs its line here, at the
// right depth.
QStringList ArrangedMachineryNames()
{
    return {u"Line"_s,
        u"  Press"_s,
        u"    Operator"_s,
        u"      Start up"_s,
        u"      Load parts"_s,
        u"        Shock"_s,
        u"        Crushing"_s,
        u"    Maintenance|Technician"_s,
        u"  Conveyor"_s,
        u"  Mixer"_s};
}

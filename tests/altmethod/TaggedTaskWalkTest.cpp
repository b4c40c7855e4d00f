/*
 * Checks how tagged tasks of an analysis become the rows of a task list, and how hand-made entries
 * take their place. The fixture extends the analysis from MachineryAnalysis(), and its tests tag
 * tasks with SetSelected(1). WalkTaggedTasks gives the tagged tasks in shown order;
 * BuildAltTaskRows makes rows from either those or the entries, depending on ManualTaskSelection.
 * Both results are lists built at the time of the call, so the tests call again after a change.
 * The last test edits an entry list without any analysis.
 */
#include <gtest/gtest.h>

#include "altmethod/AltTaskList.h"
#include "altmethod/TaggedTaskWalk.h"
#include "core/records/AltMethodInfo.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/QVChildArray.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "tests/support/QtPrinters.h"
#include "tests/workspace/WorkspaceTestSupport.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Follows one child index per level down from the root: {2, 1, 0} is Press, then Operator, then
// "Load parts". The result is null if the path ends at anything but a task, so a path passed here
// has to end at one.
CTaskInfo *TaskAt(CQVInfo &root, const QList<int> &path)
{
    CQVInfo *item = &root;
    for (const int k : path)
        item = item->GetChildren().GetAt(k);
    return dynamic_cast<CTaskInfo *>(item);
}

// "task | sub-process | user" of each row.
QStringList RowTexts(const CAnalysisInfo &analysis)
{
    QStringList texts;
    for (const SAltTaskRow &row : BuildAltTaskRows(analysis))
        texts << row.task + u" | "_s + row.subProcess + u" | "_s + row.user;
    return texts;
}

} // namespace

// Googletest builds a new fixture for each test, so tags and index maps set in one do not reach
// the next.
class TaggedTaskWalk : public WorkspaceTest
{
protected:
    TaggedTaskWalk()
        : m_analysis(MachineryAnalysis())
    {
        // Press > Operator holds "Load parts" and "Start up"; Conveyor gets a user with a task.
        CQVInfo *conveyor = m_analysis->GetChildren().GetAt(1);
        // The cleaner becomes child 0 of Conveyor, which makes {1, 0, 0} the path of "Clean belt".
        // The tree owns what is added; the returned pointer only serves to go on building.
        CQVInfo *cleaner = AddStored(*conveyor, std::make_unique<CUserInfo>(u"Cleaner"_s, 0));
        AddStored(*cleaner, std::make_unique<CTaskInfo>(u"Clean belt"_s, 0));
        // No test tags "Inspect", so it must stay out of the lists even when its neighbour is in
        // them.
        AddStored(*cleaner, std::make_unique<CTaskInfo>(u"Inspect"_s, 0));
    }

    std::unique_ptr<CAnalysisInfo> m_analysis;
};

// Sub-process by sub-process, user by user, as the analysis shows them, untagged tasks left out.
TEST_F(TaggedTaskWalk, ListsTheTaggedTasksOfAProcessInDisplayOrder)
{
    // Tagged in the reverse of the expected order, so rows listed in tagging order would fail.
    TaskAt(*m_analysis, {2, 1, 1})->SetSelected(1); // Start up
    TaskAt(*m_analysis, {2, 1, 0})->SetSelected(1); // Load parts
    TaskAt(*m_analysis, {1, 0, 0})->SetSelected(1); // Clean belt
    EXPECT_EQ(RowTexts(*m_analysis),
        (QStringList{u"Clean belt | Conveyor | Cleaner"_s,
            u"Load parts | Press | Operator"_s,
            u"Start up | Press | Operator"_s}));

    // The shown order, not the stored one: "Start up" shown first under its user.
    CQVChildArray &operatorTasks = m_analysis->GetChildren().GetAt(2)->GetChildren().GetAt(1)->GetChildren();
    // Swaps shown places 0 and 1. Both calls are needed, since one alone would leave two places
    // mapped to the same task.
    operatorTasks.SetIndexMap(0, 1);
    operatorTasks.SetIndexMap(1, 0);
    const QList<STaggedTask> walk = WalkTaggedTasks(*m_analysis);
    ASSERT_EQ(walk.size(), 3);
    EXPECT_EQ(walk[1].task->GetName(), u"Start up"_s);
    EXPECT_EQ(walk[1].subProcess->GetName(), u"Press"_s);
    EXPECT_EQ(walk[2].task->GetName(), u"Load parts"_s);

    // Untagging one takes it off the list; the row's image is the task's tree image.
    const QList<SAltTaskRow> rows = BuildAltTaskRows(*m_analysis);
    EXPECT_EQ(rows[0].image, rows[0].tagged->GetTreeImage());
    // The row points at the task in the tree, so unselecting it there changes what the next walk
    // finds: three tasks become two.
    rows[0].tagged->SetSelected(0);
    EXPECT_EQ(WalkTaggedTasks(*m_analysis).size(), 2);
}

TEST_F(TaggedTaskWalk, ListsUsersAndTasksOfAProductWithoutSubProcess)
{
    CProductAnalysisInfo product;
    product.SetApplication(CAnalysisInfo::APPLICATION_PRODUCT);
    CQVInfo *user = AddStored(product, std::make_unique<CUserInfo>(u"Operator"_s, 0));
    AddStored(*user, std::make_unique<CTaskInfo>(u"Jam clearing"_s, 0));
    CQVInfo *setter = AddStored(product, std::make_unique<CUserInfo>(u"Setter"_s, 0));
    auto *tagged = static_cast<CTaskInfo *>(AddStored(*setter, std::make_unique<CTaskInfo>(u"Change tool"_s, 0)));
    EXPECT_TRUE(WalkTaggedTasks(product).isEmpty());

    tagged->SetSelected(1);
    const QList<STaggedTask> walk = WalkTaggedTasks(product);
    ASSERT_EQ(walk.size(), 1);
    EXPECT_EQ(walk[0].task, tagged);
    EXPECT_EQ(walk[0].user, setter);
    // The users hang directly under the root, so there is no sub-process to point at, and the row
    // text has nothing between its two separators.
    EXPECT_EQ(walk[0].subProcess, nullptr);
    EXPECT_EQ(RowTexts(product), QStringList{u"Change tool |  | Setter"_s});
}

// Manual Task Selection shows the hand-made entries instead; turning it off brings the tagged tasks
// back and keeps the entries.
TEST_F(TaggedTaskWalk, ManualSelectionShowsTheHandMadeEntriesAndKeepsThem)
{
    TaskAt(*m_analysis, {2, 1, 0})->SetSelected(1);
    CAltMethodInfo &method = m_analysis->GetAltMethod();
    AltTaskList::Add(method, u"Purge"_s, QString(), QString());
    method.ManualTaskSelection = 1;
    const QList<SAltTaskRow> rows = BuildAltTaskRows(*m_analysis);
    ASSERT_EQ(rows.size(), 1);
    // A manual row points at the stored entry and has no tagged task, although "Load parts" is
    // still tagged.
    EXPECT_EQ(rows[0].entry, method.Tasks[0].get());
    EXPECT_EQ(rows[0].tagged, nullptr);
    EXPECT_EQ(RowTexts(*m_analysis), QStringList{u"Purge |  | "_s});

    method.ManualTaskSelection = 0;
    EXPECT_EQ(RowTexts(*m_analysis), QStringList{u"Load parts | Press | Operator"_s});
    EXPECT_EQ(method.Tasks.size(), 1u);
}

TEST(AltTaskList, EditsTheHandMadeEntries)
{
    CAltMethodInfo method;
    EXPECT_EQ(AltTaskList::Add(method, u"A"_s, u"Operator"_s, u"Press"_s), 0);
    EXPECT_EQ(AltTaskList::Add(method, u"B"_s, QString(), QString()), 1);
    // Add returns the index of the new entry, and text over the limit is cut rather than refused.
    EXPECT_EQ(AltTaskList::Add(method, QString(200, u'x'), QString(), QString()), 2);
    EXPECT_EQ(method.Tasks[2]->Task.size(), AltTaskList::MAX_TEXT_LENGTH);

    const auto names = [&method] {
        QStringList list;
        for (const auto &entry : method.Tasks)
            list << entry->Task.left(1);
        return list;
    };
    // The first does not move up nor the last down; the others move one place.
    EXPECT_EQ(AltTaskList::Move(method, 0, true), -1);
    EXPECT_EQ(AltTaskList::Move(method, 2, false), -1);
    EXPECT_EQ(names(), (QStringList{u"A"_s, u"B"_s, u"x"_s}));
    // Move returns the entry's new index: A, B, x becomes B, A, x, and moving x up then gives B,
    // x, A.
    EXPECT_EQ(AltTaskList::Move(method, 0, false), 1);
    EXPECT_EQ(AltTaskList::Move(method, 2, true), 1);
    EXPECT_EQ(names(), (QStringList{u"B"_s, u"x"_s, u"A"_s}));

    EXPECT_TRUE(AltTaskList::Replace(method, 2, u"C"_s, u"Setter"_s, QString()));
    EXPECT_EQ(method.Tasks[2]->User, u"Setter"_s);
    EXPECT_EQ(method.Tasks[2]->SubProcess, QString());
    EXPECT_FALSE(AltTaskList::Replace(method, 3, u"D"_s, QString(), QString()));
    EXPECT_TRUE(AltTaskList::Remove(method, 1));
    // Removing x left two entries, so index 2, valid before that, is now out of range.
    EXPECT_FALSE(AltTaskList::Remove(method, 2));
    EXPECT_EQ(names(), (QStringList{u"B"_s, u"C"_s}));
}

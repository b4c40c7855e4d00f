/*
 * Checks that checklist entries and the records of an analysis stay in step when an entry is
 * ticked, unticked, added, deleted or renamed through CTickSync. The fixture builds a machinery
 * analysis for the test, and Tasks() and Hazards() bind a CTickSync to one parent record in it. A
 * test passes a list name and an entry name, then looks at both sides, the record tree and the
 * checklist, and at the messages collected by Shown(). An answer to a question has to be queued
 * before the call that asks it. The last test needs no analysis and tries only the numbering of
 * duplicate names.
 */
#include <gtest/gtest.h>

#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ChecklistService.h"
#include "library/DynamicChecklist.h"
#include "tests/support/QtPrinters.h"
#include "tests/workspace/WorkspaceTestSupport.h"
#include "workspace/ItemOrder.h"
#include "workspace/TickSync.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class TickSync : public WorkspaceTest
{
protected:
    TickSync()
        : root(MachineryAnalysis())
    {
        ArrangeAnalysisItems(*root, Checklist());
        press = root->FindChildByName(u"Press"_s);
        operatorUser = press->FindChildByName(u"Operator"_s);
        load = operatorUser->FindChildByName(u"Load parts"_s);
        taskList = CTickSync::TaskListOf(Checklist(), u"Operator"_s);
    }

    // Tasks are children of the user and hazards children of the task, so the parent record and
    // the list constant have to be changed together. Both helpers work on the same root and
    // checklist.
    CTickSync Tasks() { return CTickSync(*root, Checklist(), *operatorUser, ChecklistLists::TASKS); }
    CTickSync Hazards() { return CTickSync(*root, Checklist(), *load, ChecklistLists::HAZARDS); }

    std::unique_ptr<CAnalysisInfo> root;
    // These point into the tree that root owns. Once a test has removed a record, its pointer may
    // only be left alone, not followed.
    CQVInfo *press = nullptr;
    CQVInfo *operatorUser = nullptr;
    CQVInfo *load = nullptr;
    QString taskList;
};

} // namespace

// A record whose name differs from its entry's only by case is that entry's record: ticking the entry
// must not make a second task.
TEST_F(TickSync, EntriesMatchRecordsIgnoringCase)
{
    // Only the record is renamed; the checklist entry keeps the spelling "Load parts", so the
    // lookups below succeed only if case is ignored.
    load->SetName(u"load PARTS"_s);
    CTickSync tasks = Tasks();
    EXPECT_EQ(tasks.FindRecord(taskList, u"Load parts"_s), load);
    EXPECT_EQ(&tasks.Tick(taskList, u"Load parts"_s, false), load);
    EXPECT_EQ(operatorUser->GetChildren().GetSize(), 2);

    // Hazards match within their own category only.
    CTickSync hazards = Hazards();
    // List name and entry name both differ in case here and still match. The next line asks for
    // the same hazard under another category and must find nothing.
    EXPECT_NE(hazards.FindRecord(u"electrical"_s, u"SHOCK"_s), nullptr);
    EXPECT_EQ(hazards.FindRecord(u"Mechanical"_s, u"Shock"_s), nullptr);
}

TEST_F(TickSync, TickingMakesTheRecordAndUntickingRemovesIt)
{
    CTickSync hazards = Hazards();
    // The task starts with two hazards, Crushing and Shock, so this one makes three and unticking
    // it brings the count back to two.
    CQVInfo &record = hazards.Tick(u"Mechanical"_s, u"A|B"_s, false);
    auto *hazard = dynamic_cast<CHazardInfo *>(&record);
    ASSERT_NE(hazard, nullptr);
    EXPECT_EQ(hazard->GetTypeLabel(), u"Mechanical"_s);
    EXPECT_EQ(load->GetChildren().GetSize(), 3);

    int leaves = 0;
    // The record is gone after this call, so neither record nor hazard may be used below. A hazard
    // has nothing under it and counts as one leaf itself.
    EXPECT_TRUE(hazards.Untick(record, true, &leaves));
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(load->GetChildren().GetSize(), 2);
    EXPECT_TRUE(Shown().isEmpty());

    CTickSync tasks = Tasks();
    // The last argument ends up as the selected state of the new task, which is read back as 1.
    auto *task = dynamic_cast<CTaskInfo *>(&tasks.Tick(taskList, u"Clean"_s, true));
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetSelected(), 1);
}

TEST_F(TickSync, UntickingATaskWithHazardsAsksAndNoKeepsIt)
{
    CTickSync tasks = Tasks();
    // With true as its second argument Untick asks before it removes a task that has hazards; the
    // queued No makes it return false and leaves the record in place.
    m_prompt->QueueAnswer(PromptButtons::IDNO);
    EXPECT_FALSE(tasks.Untick(*load, true, nullptr));
    EXPECT_EQ(operatorUser->FindChildByName(u"Load parts"_s), load);
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown().at(0).startsWith(u"Hazards have already been specified for the 'Load parts' task."_s))
        << Shown().at(0).toStdString();

    int leaves = 0;
    // With false nothing is asked. The two leaves are the task's two hazards; the task itself is
    // not counted.
    EXPECT_TRUE(tasks.Untick(*load, false, &leaves));
    EXPECT_EQ(leaves, 2);
    EXPECT_EQ(operatorUser->FindChildByName(u"Load parts"_s), nullptr);
}

TEST_F(TickSync, TickingAHiddenEntryShowsItFirst)
{
    CTickSync hazards = Hazards();
    // The flag hides the entry. Ticking has to clear it again and tell the user so, because a
    // hidden entry could not be seen as ticked.
    Checklist().SetMarkFlag(ChecklistLists::HAZARDS, u"Mechanical"_s, u"A|B"_s, true);
    hazards.Tick(u"Mechanical"_s, u"A|B"_s, false);
    EXPECT_FALSE(hazards.IsHidden(u"Mechanical"_s, u"A|B"_s));
    EXPECT_EQ(Shown(),
        QStringList{u"This item is currently hidden. It will now be made visible so that it may be selected."_s});
}

TEST_F(TickSync, AddingANameThatExistsIsRefusedOrOffersTheHiddenEntry)
{
    CTickSync tasks = Tasks();
    EXPECT_EQ(tasks.AddEntry(taskList, u"Oil press"_s, true), CTickSync::EAddResult::Added);
    EXPECT_TRUE(tasks.IsTemporary(taskList, u"Oil press"_s));
    // This clashes with the visible "Start up" despite the different case. The message quotes the
    // name as it was typed, not as the entry spells it.
    EXPECT_EQ(tasks.AddEntry(taskList, u"start UP"_s, false), CTickSync::EAddResult::Exists);

    Checklist().SetMarkFlag(ChecklistLists::TASKS, taskList, u"Start up"_s, true);
    // Once the entry is hidden, the same clash becomes a question, and Yes gives Unhidden instead
    // of Exists.
    m_prompt->QueueAnswer(PromptButtons::IDYES);
    EXPECT_EQ(tasks.AddEntry(taskList, u"Start up"_s, false), CTickSync::EAddResult::Unhidden);
    EXPECT_FALSE(tasks.IsHidden(taskList, u"Start up"_s));
    EXPECT_EQ(Shown(),
        (QStringList{u"The 'start UP' task already exists."_s,
            u"The 'Start up' task already exists. However, the item is currently hidden. Would you like to make "
            u"this item visible?"_s}));
}

TEST_F(TickSync, DeletingAPermanentTaskHidesItsEntryAndRemovesTheTaskEverywhere)
{
    // Another "Operator" in another sub-process performs the same task.
    CQVInfo *conveyor = root->FindChildByName(u"Conveyor"_s);
    CQVInfo *other = AddStored(*conveyor, std::make_unique<CUserInfo>(u"Operator"_s, 0));
    AddStored(*other, std::make_unique<CTaskInfo>(u"Start up"_s, 0));

    CTickSync tasks = Tasks();
    // The result tells whether the entry left the checklist: false here, since a permanent entry
    // is only hidden when the last argument is false.
    EXPECT_FALSE(tasks.DeleteEntry(taskList, u"Start up"_s, false));
    EXPECT_TRUE(tasks.IsHidden(taskList, u"Start up"_s));
    EXPECT_EQ(operatorUser->FindChildByName(u"Start up"_s), nullptr);
    EXPECT_TRUE(other->HasNoChildren());

    // A temporary entry leaves the checklist whatever the choice.
    tasks.AddEntry(taskList, u"Oil press"_s, true);
    EXPECT_TRUE(tasks.DeleteEntry(taskList, u"Oil press"_s, false));
    EXPECT_LT(Checklist().FindSubItem(ChecklistLists::TASKS, taskList, u"Oil press"_s), 0);
}

TEST_F(TickSync, DeletingAHazardRemovesItFromEveryTaskOfItsCategoryOnly)
{
    CQVInfo *startUp = operatorUser->FindChildByName(u"Start up"_s);
    // Two hazards of the same name but different categories under another task: only the
    // Mechanical one may go.
    AddStored(*startUp, std::make_unique<CHazardInfo>(u"Crushing"_s, QString(), u"Mechanical"_s, 0));
    AddStored(*startUp, std::make_unique<CHazardInfo>(u"Crushing"_s, QString(), u"Electrical"_s, 0));

    EXPECT_TRUE(Hazards().DeleteEntry(u"Mechanical"_s, u"Crushing"_s, true));
    // The Crushing still listed under "Start up" is the Electrical one. Hazards() is bound to
    // "Load parts", yet the deletion reached this other task as well.
    EXPECT_EQ(DisplayedNames(*operatorUser),
        (QStringList{u"Operator"_s, u"  Start up"_s, u"    Crushing"_s, u"  Load parts"_s, u"    Shock"_s}));
    EXPECT_LT(Checklist().FindSubItem(ChecklistLists::HAZARDS, u"Mechanical"_s, u"Crushing"_s), 0);
}

TEST_F(TickSync, RenamingAnEntryRenamesItsRecordsOrRefusesAClash)
{
    CTickSync tasks = Tasks();
    // The clash is found although "START UP" and "Start up" differ in case, and a refused rename
    // leaves the record untouched.
    EXPECT_FALSE(tasks.RenameEntry(taskList, u"Load parts"_s, u"START UP"_s, false));
    EXPECT_EQ(load->GetName(), u"Load parts"_s);
    EXPECT_EQ(Shown(), QStringList{u"The 'START UP' task already exists."_s});

    EXPECT_TRUE(tasks.RenameEntry(taskList, u"Load parts"_s, u"Feed parts"_s, true));
    EXPECT_EQ(load->GetName(), u"Feed parts"_s);
    EXPECT_TRUE(tasks.IsTemporary(taskList, u"Feed parts"_s));

    EXPECT_TRUE(Hazards().RenameEntry(u"Electrical"_s, u"Shock"_s, u"Electric shock"_s, false));
    EXPECT_NE(load->FindChildByName(u"Electric shock"_s), nullptr);
}

TEST(TickSyncDuplicate, NumbersTheDuplicateInBrackets)
{
    const struct
    {
        QString name;
        QStringList taken;
        QString expected;
    } cases[] = {
        {u"Crushing"_s, {u"Crushing"_s}, u"Crushing[2]"_s},
        {u"Crushing"_s, {u"Crushing"_s, u"crushing[2]"_s}, u"Crushing[3]"_s},
        {u"Noise (loud)[old]"_s, {}, u"Noise (loud)[2]"_s},
        {u"Cut [2]"_s, {u"Cut [2]"_s, u"Cut [3]"_s}, u"Cut [4]"_s},
        // A name typed with a combining accent is the same name as the precomposed one.
        {u"Caf\u00e9"_s, {u"Caf\u00e9"_s, u"CAFE\u0301[2]"_s}, u"Caf\u00e9[3]"_s},
    };
    // Numbering starts at 2 and goes up until the name is free. A bracketed ending is replaced,
    // not added to: "Cut [2]" gives the stem "Cut " with its space, 2 and 3 are taken, so the
    // result is "Cut [4]". "Noise (loud)[old]" loses "[old]" but keeps the round brackets, and
    // gets [2] even though nothing is taken.
    for (const auto &c : cases)
        EXPECT_EQ(CTickSync::DuplicateName(c.name, c.taken), c.expected) << c.name.toStdString();
}

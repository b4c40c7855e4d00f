/*
 * Checks that user and sub-process entries in the checklist stay in step with the matching records
 * of an analysis tree, and that a delay sub-process receives its ready-made branch. Most tests
 * change entries through a CTickSync bound to one list and one owner record, then read the outcome
 * from both sides: the checklist through Entries, the tree through FindChildByName. Steps within a
 * test build on the state left by earlier ones, so their order matters.
 */
#include <gtest/gtest.h>

#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ChecklistService.h"
#include "library/DynamicChecklist.h"
#include "tests/support/QtPrinters.h"
#include "tests/workspace/WorkspaceTestSupport.h"
#include "workspace/DelayShortcut.h"
#include "workspace/ItemOrder.h"
#include "workspace/TickSync.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int USERS = ChecklistLists::USERS;
constexpr int TASKS = ChecklistLists::TASKS;
constexpr int HAZARDS = ChecklistLists::HAZARDS;

class UsersAndSubProcesses : public WorkspaceTest
{
protected:
    // The base constructor has already loaded the checklist that the tree is arranged against. The
    // two pointers are borrowed from root, so they hold only while those records stay in the tree.
    UsersAndSubProcesses()
        : root(MachineryAnalysis())
    {
        ArrangeAnalysisItems(*root, Checklist());
        press = root->FindChildByName(u"Press"_s);
        conveyor = root->FindChildByName(u"Conveyor"_s);
    }

    // The owner is the sub-process whose users are ticked. The root goes in as well, because a
    // rename or a delete also has to reach users of the same name under other sub-processes.
    CTickSync Users(CQVInfo &owner) { return CTickSync(*root, Checklist(), owner, USERS); }
    // Sub-processes hang directly below the root, so here the root is its own owner.
    CTickSync SubProcesses() { return CTickSync(*root, Checklist(), *root, ChecklistLists::SUB_PROCESSES); }
    // Starts before the first entry at -1 and passes the same index back until GetNext returns
    // false. Users sit under the empty group, tasks under their user's list name and hazards under
    // their category.
    QStringList Entries(int list, const QString &group)
    {
        QStringList names;
        int index = -1;
        QString name;
        while (Checklist().GetNext(list, index, group, name, nullptr, 0, 0, nullptr))
            names << name;
        return names;
    }
    QString TaskList(const QString &user) { return CTickSync::TaskListOf(Checklist(), user); }

    std::unique_ptr<CAnalysisInfo> root;
    CQVInfo *press = nullptr;
    CQVInfo *conveyor = nullptr;
};

} // namespace

TEST_F(UsersAndSubProcesses, ANewUserGetsTheDefaultTasksAsItsOwnList)
{
    CTickSync users = Users(*conveyor);
    // The last argument makes the entry temporary, and the new task list takes over that flag.
    EXPECT_EQ(users.AddEntry(QString(), u"Welder"_s, true), CTickSync::EAddResult::Added);
    EXPECT_TRUE(users.IsTemporary(QString(), u"Welder"_s));
    EXPECT_EQ(Entries(TASKS, TaskList(u"Welder"_s)), (QStringList{u"Start up"_s, u"Clean"_s}));
    quint8 temporary = 0;
    Checklist().GetItemFlags(TASKS, TaskList(u"Welder"_s), &temporary, nullptr);
    EXPECT_EQ(temporary, 1) << "the task list is kept as the user is";

    // Ticking with another letter case still reaches the entry, and the record lands directly
    // under the owner.
    auto *user = dynamic_cast<CUserInfo *>(&users.Tick(QString(), u"welder"_s, false));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(conveyor->FindChildByName(u"Welder"_s), user);

    // A task list the checklist holds already is the user's, not replaced by the default tasks.
    Checklist().AddItem(TASKS, TaskList(u"Fitter"_s), true);
    Checklist().AddSubItem(TASKS, TaskList(u"Fitter"_s), u"Fit guard"_s, true);
    // Counted after the Fitter list is in place, so an unchanged count proves that adding the user
    // created no second list.
    const int taskLists = Checklist().GetItemCount(TASKS);
    users.AddEntry(QString(), u"Fitter"_s, true);
    EXPECT_EQ(Checklist().GetItemCount(TASKS), taskLists);
    EXPECT_EQ(Entries(TASKS, TaskList(u"Fitter"_s)), QStringList{u"Fit guard"_s});

    // Names are compared without regard to case, while the message quotes the name as it was
    // typed.
    EXPECT_EQ(users.AddEntry(QString(), u"OPERATOR"_s, false), CTickSync::EAddResult::Exists);
    EXPECT_EQ(Shown(), QStringList{u"The 'OPERATOR' user already exists."_s});
}

TEST_F(UsersAndSubProcesses, RenamingAUserRenamesItEverywhereAndMovesItsTaskList)
{
    // A record under another sub-process and in another case, to show that the rename is not
    // limited to press or to the exact spelling.
    CQVInfo *other = AddStored(*conveyor, std::make_unique<CUserInfo>(u"operator"_s, 0));
    CTickSync users = Users(*press);
    // The clash is refused before anything changes: Operator is still there for the rename that
    // follows.
    EXPECT_FALSE(users.RenameEntry(QString(), u"Operator"_s, u"maintenance|TECHNICIAN"_s, false));
    EXPECT_EQ(Shown(), QStringList{u"The 'maintenance|TECHNICIAN' user already exists."_s});

    EXPECT_TRUE(users.RenameEntry(QString(), u"Operator"_s, u"Press operator"_s, false));
    EXPECT_EQ(other->GetName(), u"Press operator"_s);
    EXPECT_NE(press->FindChildByName(u"Press operator"_s), nullptr);
    EXPECT_EQ(Entries(USERS, QString()), (QStringList{u"Press operator"_s, u"Maintenance|Technician"_s}));
    EXPECT_LT(Checklist().FindItem(TASKS, TaskList(u"Operator"_s)), 0);
    // These are the operator's own tasks. A list created afresh would hold the defaults, Start up
    // and Clean.
    EXPECT_EQ(Entries(TASKS, TaskList(u"Press operator"_s)), (QStringList{u"Start up"_s, u"Load parts"_s}));
    // The tasks follow their user's list.
    CQVInfo *load = press->FindChildByName(u"Press operator"_s)->FindChildByName(u"Load parts"_s);
    EXPECT_EQ(load->GetTypeLabel(), TaskList(u"Press operator"_s));
}

TEST_F(UsersAndSubProcesses, DeletingAUserRemovesItFromEverySubProcess)
{
    AddStored(*conveyor, std::make_unique<CUserInfo>(u"Operator"_s, 0));

    // Hidden only: the task list stays for when the user is shown again.
    CTickSync users = Users(*press);
    // With false as the last argument the entry is hidden and the call returns false; with true it
    // leaves the checklist and the call returns true. The records go from the tree in both cases.
    EXPECT_FALSE(users.DeleteEntry(QString(), u"Operator"_s, false));
    EXPECT_TRUE(users.IsHidden(QString(), u"Operator"_s));
    EXPECT_EQ(press->FindChildByName(u"Operator"_s), nullptr);
    EXPECT_TRUE(conveyor->HasNoChildren());
    EXPECT_GE(Checklist().FindItem(TASKS, TaskList(u"Operator"_s)), 0);

    // Deleted from the checklist: the task list goes with it.
    EXPECT_TRUE(users.DeleteEntry(QString(), u"Operator"_s, true));
    EXPECT_LT(Checklist().FindSubItem(USERS, QString(), u"Operator"_s), 0);
    EXPECT_LT(Checklist().FindItem(TASKS, TaskList(u"Operator"_s)), 0);
}

TEST_F(UsersAndSubProcesses, SubProcessEntriesKeepTheirTypeAndDetails)
{
    CTickSync subProcesses = SubProcesses();
    EXPECT_EQ(subProcesses.SubProcessType(u"press"_s), 1);
    EXPECT_EQ(subProcesses.SubProcessDetails(u"Press"_s), u"Cell 4, line 2"_s);
    EXPECT_EQ(subProcesses.SubProcessType(u"Conveyor"_s), 0);

    subProcesses.SetSubProcessAttributes(u"Conveyor"_s, 5, u"Buffer"_s);
    EXPECT_EQ(subProcesses.SubProcessType(u"Conveyor"_s), 5);
    EXPECT_EQ(subProcesses.SubProcessDetails(u"Conveyor"_s), u"Buffer"_s);
    // Type 0 and empty details leave the attributes out.
    subProcesses.SetSubProcessAttributes(u"Press"_s, 0, QString());
    QString value;
    // Asking for the attribute itself tells a missing one from a stored 0 or an empty text.
    EXPECT_FALSE(
        Checklist().GetSubItemAttribute(ChecklistLists::SUB_PROCESSES, QString(), u"Press"_s, u"Type"_s, value));
    EXPECT_FALSE(
        Checklist().GetSubItemAttribute(ChecklistLists::SUB_PROCESSES, QString(), u"Press"_s, u"Details"_s, value));

    // Renaming renames the record; a clash is refused with the sub-process message.
    EXPECT_FALSE(subProcesses.RenameEntry(QString(), u"Press"_s, u"CONVEYOR"_s, false));
    EXPECT_EQ(Shown(), QStringList{u"The 'CONVEYOR' sub-process already exists."_s});
    // The last argument sets the temporary flag of the renamed entry, here turning it on.
    EXPECT_TRUE(subProcesses.RenameEntry(QString(), u"Press"_s, u"Brake press"_s, true));
    EXPECT_EQ(press->GetName(), u"Brake press"_s);
    EXPECT_TRUE(subProcesses.IsTemporary(QString(), u"Brake press"_s));
    EXPECT_NE(dynamic_cast<CSubProcessInfo *>(&subProcesses.Tick(QString(), u"Conveyor"_s, false)), nullptr);
}

TEST_F(UsersAndSubProcesses, ADelaySubProcessGetsTheShortcutWhileItIsSwitchedOn)
{
    // Setting 76 decides whether the branch is added, setting 75 only whether a notice goes with
    // it. Type 4 with 76 at 1 and 75 at 0 gives Added; with 76 at 0 the result is NotAdded
    // although 75 is 1.
    const struct
    {
        const char *label;
        int type, autoAdd, notice;
        EDelayShortcut expected;
    } cases[] = {
        {"delay, notice on", 4, 1, 1, EDelayShortcut::AddedWithNotice},
        {"delay, notice off", 4, 1, 0, EDelayShortcut::Added},
        {"delay, shortcut off", 4, 0, 1, EDelayShortcut::NotAdded},
        {"operations", 1, 1, 1, EDelayShortcut::NotAdded},
    };
    for (const auto &c : cases) {
        m_settings.Store().SetValue(75, &c.notice, nullptr);
        m_settings.Store().SetValue(76, &c.autoAdd, nullptr);
        // A fresh record for each case, so no branch carries over. The checklist is shared, and
        // keeps what the first case added.
        CSubProcessInfo buffer(u"Buffer"_s, 0);
        EXPECT_EQ(AddDelayShortcut(buffer, c.type, Checklist()), c.expected) << c.label;
        const QStringList expectedNames = c.expected == EDelayShortcut::NotAdded
            ? QStringList{u"Buffer"_s}
            : QStringList{u"Buffer"_s, u"  All Users"_s, u"    Common Tasks"_s, u"      waiting / delay"_s};
        EXPECT_EQ(DisplayedNames(buffer), expectedNames) << c.label;
    }
    // The last case left both settings at 1, so the shortcut is still switched on here.
    CSubProcessInfo buffer(u"Buffer"_s, 0);
    AddDelayShortcut(buffer, 4, Checklist());
    // Three levels down: user, task, then hazard.
    const CQVInfo *hazard = buffer.GetChildren().GetAt(0)->GetChildren().GetAt(0)->GetChildren().GetAt(0);
    EXPECT_EQ(hazard->GetTypeLabel(), u"wastes (Lean)"_s);
    EXPECT_EQ(hazard->GetState(), 0);

    // The category and the hazard are temporary entries, added once.
    EXPECT_EQ(Entries(HAZARDS, u"wastes (Lean)"_s), QStringList{u"waiting / delay"_s});
    EXPECT_TRUE(CTickSync(*root, Checklist(), *root, HAZARDS).IsTemporary(u"wastes (Lean)"_s, u"waiting / delay"_s));

    // Setting 75 is still 1 from the last case, so reading 0 shows that the call stored it.
    SwitchOffDelayNotice();
    EXPECT_EQ(m_settings.Store().GetNumber(75), 0);
}

// Entries the checklist has already are left as they are: a permanent hazard stays permanent.
TEST_F(UsersAndSubProcesses, TheDelayShortcutKeepsEntriesTheChecklistHas)
{
    // Both names differ from the shortcut's own only in letter case, so they must count as the
    // same entries and keep their spelling.
    Checklist().AddItem(HAZARDS, u"Wastes (lean)"_s, false);
    Checklist().AddSubItem(HAZARDS, u"Wastes (lean)"_s, u"Waiting / Delay"_s, false);
    CSubProcessInfo buffer(u"Buffer"_s, 0);
    AddDelayShortcut(buffer, 4, Checklist());
    EXPECT_EQ(Entries(HAZARDS, u"wastes (Lean)"_s), QStringList{u"Waiting / Delay"_s});
    EXPECT_FALSE(CTickSync(*root, Checklist(), *root, HAZARDS).IsTemporary(u"wastes (Lean)"_s, u"waiting / delay"_s));
}

/*
 * Exercises how users and tasks in a tree of CQVInfo items take their order from the installed
 * checklist. Each test fills a tree with CUserInfo and CTaskInfo children and compares the
 * resulting order with the positions of the same names in the checklist's lists. Users look
 * themselves up in the user list, tasks in the group of their parent user, and a name that is not
 * found is added there as a temporary entry. The fixture's checklist is therefore both input and
 * output: building a tree can change it. Closing tests cover refreshing of kept positions, tree
 * images and trees without a checklist.
 */
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/MemoryChecklist.h"

#include <QStringList>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A checklist with users Operator and Technician; the default tasks Load and Clean; Operator's own
// group with Clean before Load.
class UserTaskOrder : public testing::Test
{
protected:
    UserTaskOrder() { Fill(m_checklist.Get()); }

    // The nine calls below, all with false for the temporary flag, make up the change count of 9
    // that a later test expects. Several tests also rely on the positions created here, above all
    // on Load and Clean standing in opposite order in the two task groups, which shows which group
    // was consulted.
    static void Fill(CMemoryChecklist &list)
    {
        list.AddItem(ChecklistLists::USERS, QString(), false);
        list.AddSubItem(ChecklistLists::USERS, QString(), u"Operator"_s, false);
        list.AddSubItem(ChecklistLists::USERS, QString(), u"Technician"_s, false);
        list.AddItem(ChecklistLists::TASKS, QString(), false);
        list.AddSubItem(ChecklistLists::TASKS, QString(), u"Load"_s, false);
        list.AddSubItem(ChecklistLists::TASKS, QString(), u"Clean"_s, false);
        list.AddItem(ChecklistLists::TASKS, u"Operator\\Tasks"_s, false);
        list.AddSubItem(ChecklistLists::TASKS, u"Operator\\Tasks"_s, u"Clean"_s, false);
        list.AddSubItem(ChecklistLists::TASKS, u"Operator\\Tasks"_s, u"Load"_s, false);
    }

    // Gives the children in their present order, so comparing the result checks the sorting as
    // well as the names.
    static QStringList Names(const CQVInfo &item)
    {
        QStringList names;
        for (int k = 0; k < item.GetChildren().GetSize(); ++k)
            names << item.GetChildren().GetAt(k)->GetName();
        return names;
    }

    // GetDynamicChecklist answers from this checklist during a test, so entries added by the items
    // can be inspected through either.
    CScopedMemoryChecklist m_checklist;
};

// Reads the temporary flag of one checklist entry; a negative result from the lookup fails the
// test.
quint8 TemporaryFlag(int list, const QString &item, const QString &subItem)
{
    // 0xFF is neither 0 nor 1, so a flag that was never written cannot pass for a real one.
    quint8 temporary = 0xFF;
    EXPECT_GE(GetDynamicChecklist().UpdateSubItem(list, item, subItem, &temporary, nullptr), 0);
    return temporary;
}

} // namespace

// Items appended and sorted once take the order that adding them one by one gives them, and the
// checklist learns of the new ones in the same order.
TEST_F(UserTaskOrder, AppendingThenSortingOnceOrdersAsAddingOneByOne)
{
    // Each run fills a checklist of its own. With a shared one, the temporary entries of the first
    // run would already give Visitor and Guest their places before the second run began.
    const auto build = [](bool append) {
        CScopedMemoryChecklist checklist;
        Fill(checklist.Get());
        // Both branches move the child into the parent and return a plain pointer to it, which the
        // loop below needs to hang tasks under the user. Only AddChild puts the child in its place
        // at once; after AppendChild a SortChildren call has to follow.
        const auto add = [append](CQVInfo &parent, std::unique_ptr<CQVInfo> child) {
            return append ? parent.AppendChild(std::move(child)) : parent.AddChild(std::move(child), false);
        };
        CQVInfo root(u"Application"_s, 0);
        for (const QString &name : {u"Visitor"_s, u"Technician"_s, u"Guest"_s, u"Operator"_s}) {
            CQVInfo *user = add(root, std::make_unique<CUserInfo>(name, 0));
            for (const QString &task : {u"Repair"_s, u"Load"_s, u"Clean"_s, u"Inspect"_s})
                add(*user, std::make_unique<CTaskInfo>(task, 0));
            // A user's tasks are sorted as soon as they are complete, the users themselves only
            // once after the loop.
            if (append)
                user->SortChildren(false);
        }
        if (append)
            root.SortChildren(false);
        // The result holds the user names first, then one entry for each user's tasks in the
        // sorted order, and last the checklist's own user list. Comparing two runs thus covers the
        // tree and its effect on the checklist.
        QStringList shown{Names(root).join(u',')};
        for (int k = 0; k < root.GetChildren().GetSize(); ++k)
            shown << Names(*root.GetChildren().GetAt(k)).join(u',');
        QStringList users;
        QString name;
        // The scan starts before the first entry, and GetNext advances position itself, so the
        // loop has no step expression.
        for (int position = -1;
             GetDynamicChecklist().GetNext(ChecklistLists::USERS, position, QString(), name, nullptr, 0, 0, nullptr);)
            users << name;
        return shown << users.join(u',');
    };
    const QStringList added = build(false);
    // Operator and Technician have places 0 and 1 in the list. Visitor and Guest are missing and
    // get 2 and 3 in the order they were met, not alphabetically.
    EXPECT_EQ(added.first(), u"Operator,Technician,Visitor,Guest"_s);
    // Index 1 is Operator, the first user after sorting. Its own group gives Clean 0 and Load 1;
    // Repair and Inspect follow as new entries.
    EXPECT_EQ(added[1], u"Clean,Load,Repair,Inspect"_s);
    EXPECT_EQ(build(true), added);
}

TEST_F(UserTaskOrder, UsersTakeTheOrderOfTheUserList)
{
    CQVInfo root(u"Application"_s, 0);
    // The lower-case name still matches the entry Technician at position 1, so this item ends up
    // behind Operator although it is added first. It keeps its own spelling.
    root.AddChild(std::make_unique<CUserInfo>(u"technician"_s, 0), false);
    root.AddChild(std::make_unique<CUserInfo>(u"Operator"_s, 0), false);
    EXPECT_EQ(Names(root), (QStringList{u"Operator"_s, u"technician"_s}));

    // A different case finds the entry: no new one, state untouched.
    EXPECT_EQ(root.GetChildren().GetAt(1)->GetChecklistOrder(true), 1);
    EXPECT_EQ(root.GetChildren().GetAt(1)->GetState(), 0);
    int position = -1;
    QString name;
    int users = 0;
    while (GetDynamicChecklist().GetNext(ChecklistLists::USERS, position, QString(), name, nullptr, 0, 0, nullptr))
        ++users;
    EXPECT_EQ(users, 2);
}

TEST_F(UserTaskOrder, MissingUserIsAddedAsTemporaryEntryWithDefaultTasks)
{
    CQVInfo root(u"Application"_s, 0);
    CQVInfo *guest = root.AddChild(std::make_unique<CUserInfo>(u"Guest"_s, 0), false);
    root.AddChild(std::make_unique<CUserInfo>(u"Operator"_s, 0), false);
    EXPECT_EQ(Names(root), (QStringList{u"Operator"_s, u"Guest"_s}));
    EXPECT_EQ(guest->GetState(), 1);
    // Operator and Technician hold 0 and 1, so the new entry for Guest lands at 2.
    EXPECT_EQ(guest->GetChecklistOrder(false), 2);
    EXPECT_EQ(TemporaryFlag(ChecklistLists::USERS, QString(), u"Guest"_s), 1);
    EXPECT_EQ(m_checklist->GetChangeCount(), 9); // only the permanent entries of the fixture

    // Guest's own task group is a temporary copy of the default tasks.
    QString task;
    int position = -1;
    quint8 temporary = 0;
    // The first two calls step over the default group and Operator's group; the third reaches the
    // group that was created for Guest.
    ASSERT_TRUE(GetDynamicChecklist().NextItemByMask(ChecklistLists::TASKS, position, task, &temporary, 0, 0, nullptr));
    ASSERT_TRUE(GetDynamicChecklist().NextItemByMask(ChecklistLists::TASKS, position, task, &temporary, 0, 0, nullptr));
    ASSERT_TRUE(GetDynamicChecklist().NextItemByMask(ChecklistLists::TASKS, position, task, &temporary, 0, 0, nullptr));
    EXPECT_EQ(task, u"Guest\\Tasks"_s);
    EXPECT_EQ(temporary, 1);
    // The group is found in spite of the lower-case name. Position 1 for Clean matches the default
    // order of Load, Clean; a copy of Operator's group would give 0.
    EXPECT_EQ(GetDynamicChecklist().FindSubItem(ChecklistLists::TASKS, u"guest\\tasks"_s, u"Clean"_s), 1);
}

TEST_F(UserTaskOrder, TasksTakeTheOrderOfTheirUsersGroup)
{
    CQVInfo root(u"Application"_s, 0);
    CQVInfo *operatorUser = root.AddChild(std::make_unique<CUserInfo>(u"Operator"_s, 0), false);
    operatorUser->AddChild(std::make_unique<CTaskInfo>(u"Load"_s, 0), false);
    CQVInfo *repair = operatorUser->AddChild(std::make_unique<CTaskInfo>(u"Repair"_s, 0), false);
    operatorUser->AddChild(std::make_unique<CTaskInfo>(u"clean"_s, 0), false);
    // Clean is at 0 and Load at 1 in Operator's group, and the unknown Repair was appended at 2.
    // That is why clean moves ahead of both although it was added last.
    EXPECT_EQ(Names(*operatorUser), (QStringList{u"clean"_s, u"Load"_s, u"Repair"_s}));
    // A task's type label is the name of its checklist group, built from the parent user's name;
    // the next check uses the same name to find the entry.
    EXPECT_EQ(repair->GetTypeLabel(), u"Operator\\Tasks"_s);
    EXPECT_EQ(repair->GetState(), 1);
    EXPECT_EQ(TemporaryFlag(ChecklistLists::TASKS, u"Operator\\Tasks"_s, u"Repair"_s), 1);

    // A user the checklist lacks gets the default tasks' order for its own group.
    CQVInfo *guest = root.AddChild(std::make_unique<CUserInfo>(u"Guest"_s, 0), false);
    guest->AddChild(std::make_unique<CTaskInfo>(u"Clean"_s, 0), false);
    guest->AddChild(std::make_unique<CTaskInfo>(u"Load"_s, 0), false);
    EXPECT_EQ(Names(*guest), (QStringList{u"Load"_s, u"Clean"_s}));
    // Load was found in the copied group, so its state stays 0. State 1 marks an item whose entry
    // had to be added, as with Repair above.
    EXPECT_EQ(guest->GetChildren().GetAt(0)->GetState(), 0);
}

TEST_F(UserTaskOrder, TaskWithoutParentUsesTheDefaultGroup)
{
    CTaskInfo orphan(u"Clean"_s, 0);
    EXPECT_TRUE(orphan.GetTypeLabel().isEmpty());
    // Clean is second in the default group but first in Operator's, so 1 shows that the default
    // group was used.
    EXPECT_EQ(orphan.GetChecklistOrder(false), 1);
    EXPECT_EQ(orphan.GetState(), 0);
}

TEST_F(UserTaskOrder, AddingWithSyncTakesTheEntrysTemporaryFlag)
{
    m_checklist->AddSubItem(ChecklistLists::USERS, QString(), u"Visitor"_s, true);
    CQVInfo root(u"Application"_s, 0);
    // With sync the entry's temporary flag goes into the lowest bit and the higher bits survive:
    // 0x300 becomes 0x301.
    CQVInfo *synced = root.AddChild(std::make_unique<CUserInfo>(u"Visitor"_s, 0x300), true);
    EXPECT_EQ(synced->GetState(), 0x301);
    // Sync also clears the flag: the item starts with state 1, but Operator's entry is permanent.
    CQVInfo *permanent = root.AddChild(std::make_unique<CUserInfo>(u"Operator"_s, 1), true);
    EXPECT_EQ(permanent->GetState(), 0);
    // Without sync the item keeps its state.
    CQVInfo *unsynced = root.AddChild(std::make_unique<CUserInfo>(u"Technician"_s, 1), false);
    EXPECT_EQ(unsynced->GetState(), 1);
}

// GetChecklistOrder(false) answers with the position the item has kept, so installing another
// checklist changes nothing until the matching level is refreshed.
TEST_F(UserTaskOrder, CachedKeysAreRecomputedOnlyOnRefresh)
{
    CQVInfo root(u"Application"_s, 0);
    CQVInfo *technician = root.AddChild(std::make_unique<CUserInfo>(u"Technician"_s, 0), false);
    CQVInfo *load = technician->AddChild(std::make_unique<CTaskInfo>(u"Load"_s, 0), false);
    EXPECT_EQ(technician->GetChecklistOrder(false), 1);
    EXPECT_EQ(load->GetChecklistOrder(false), 0);

    // Another checklist in which Technician comes first and its group lists Load second.
    CMemoryChecklist reordered;
    reordered.AddItem(ChecklistLists::USERS, QString(), false);
    reordered.AddSubItem(ChecklistLists::USERS, QString(), u"Technician"_s, false);
    reordered.AddItem(ChecklistLists::TASKS, u"Technician\\Tasks"_s, false);
    reordered.AddSubItem(ChecklistLists::TASKS, u"Technician\\Tasks"_s, u"Clean"_s, false);
    reordered.AddSubItem(ChecklistLists::TASKS, u"Technician\\Tasks"_s, u"Load"_s, false);
    // The returned pointer is kept because this installation has no scope object to undo it.
    IDynamicChecklist *previous = InstallDynamicChecklist(&reordered);
    // Technician is now first in the installed list, yet the kept position 1 is still returned.
    EXPECT_EQ(technician->GetChecklistOrder(false), 1);

    // A refresh of the users' level stops at the users: their tasks keep their keys.
    root.RefreshDescendantsOfType(0);
    EXPECT_EQ(technician->GetChecklistOrder(false), 0);
    EXPECT_EQ(load->GetChecklistOrder(false), 0);
    // Type 1 reaches the tasks, and Load picks up its second place in the new group.
    root.RefreshDescendantsOfType(1);
    EXPECT_EQ(load->GetChecklistOrder(false), 1);
    // The checklist installed above is a local of this test, so the previous one must be back
    // before it goes out of scope.
    InstallDynamicChecklist(previous);
}

// The state chooses the pair of images, 1 and 2 for state 0 or 18 and 19 for state 1, and
// selection takes the second of the pair. Only the low byte counts as selection: 0x101 selects,
// 0x100 does not.
TEST(TaskInfo, SelectionKeepsTheLowByteAndPicksTheImage)
{
    CTaskInfo task(u"Clean"_s, 0);
    EXPECT_EQ(task.GetTreeImage(), 1);
    task.SetSelected(0x101);
    EXPECT_EQ(task.GetSelected(), 1);
    EXPECT_EQ(task.GetTreeImage(), 2);
    task.SetState(1);
    EXPECT_EQ(task.GetTreeImage(), 19);
    task.SetSelected(0x100);
    EXPECT_EQ(task.GetTreeImage(), 18);
}

// Without the fixture no checklist is installed, so items have no position to sort by: the order
// is reported as -1 and children stay as they were added.
TEST(UserTaskOrderWithoutChecklist, ItemsKeepTheirStoredOrder)
{
    CQVInfo root(u"Application"_s, 0);
    for (const QString &name : {u"b"_s, u"a"_s, u"c"_s})
        root.AddChild(std::make_unique<CUserInfo>(name, 0), false);
    // Names is a protected member of the fixture and out of reach for a plain TEST, hence the
    // loop.
    QStringList names;
    for (int k = 0; k < 3; ++k)
        names << root.GetChildren().GetAt(k)->GetName();
    EXPECT_EQ(names, (QStringList{u"b"_s, u"a"_s, u"c"_s}));
    EXPECT_EQ(root.GetChildren().GetAt(0)->GetChecklistOrder(false), -1);
}

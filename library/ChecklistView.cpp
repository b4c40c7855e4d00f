/*
 * Turns a checklist into a tree of plain nodes for display and carries a rename made on one of
 * those nodes back into the checklist. BuildChecklistView copies names into the nodes, so the tree
 * does not follow later changes and has to be built again. RenameChecklistViewNode finds the entry
 * by its list, its old text and its parent's text, not by position. Both rely on sub-processes and
 * users being sub-items of an item with an empty name, and on a user's tasks sitting in a separate
 * item named after the user.
 */
#include "library/ChecklistView.h"

#include "library/DynamicChecklist.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using Kind = SChecklistViewNode::Kind;

constexpr unsigned IDS_CATEGORY_EXISTS = 157;
constexpr unsigned IDS_HAZARD_EXISTS = 158;
constexpr unsigned IDS_USER_EXISTS = 229;
constexpr unsigned IDS_TASK_EXISTS = 230;
constexpr unsigned IDS_SUB_PROCESS_EXISTS = 231;
constexpr unsigned IDS_SOLUTION_EXISTS = 336;

// Images of the tree image list (ten images: folders, documents, clipboards).
constexpr int IMAGE_ROOT = 0;
constexpr int IMAGE_SUB_PROCESS = 5;
constexpr int IMAGE_USER = 0;
constexpr int IMAGE_TASK = 1;
constexpr int IMAGE_HAZARD_CATEGORY = 4;
constexpr int IMAGE_HAZARD = 2;
constexpr int IMAGE_METHOD_CATEGORY = 7;
constexpr int IMAGE_METHOD = 8;

constexpr quint8 TEMPORARY = ChecklistFlags::TEMPORARY;
constexpr quint8 MARKED = ChecklistFlags::MARKED;

SChecklistViewNode Node(Kind kind, int list, const QString &text, int image)
{
    SChecklistViewNode node;
    node.kind = kind;
    node.list = list;
    node.text = text;
    node.image = image;
    return node;
}

// The sub-items of item, skipping those with any of the flags in skip.
void AddSubItems(SChecklistViewNode &parent, const CChecklistItem *item, quint8 skip, Kind kind, int image)
{
    // A checklist may have no such item, for example for a user without tasks; the parent node
    // then stays without children.
    if (!item)
        return;
    for (int k = 0; k < item->SubItems().Count(); ++k) {
        const CChecklistSubItem &sub = item->SubItems().At(k);
        if (!(sub.GetFlags() & skip))
            parent.children.push_back(Node(kind, parent.list, sub.GetName(), image));
    }
}

// The item of list 1 holding a user's own tasks: the user's name, a backslash and the tasks section.
QString UserTasks(const CDynamicChecklist &checklist, const QString &user)
{
    // Has to give the same text as CDynamicChecklist::UserTaskItemName, which is private;
    // otherwise the tasks of a user are not found.
    return user + u'\\' + checklist.GetTaskSectionName();
}

const CChecklistItem *FindItem(const CDynamicChecklist &checklist, int list, const QString &name)
{
    const int index = checklist.FindItem(list, name);
    return index < 0 ? nullptr : checklist.GetItemAt(list, index);
}

void AddCategories(SChecklistViewNode &root,
    const CDynamicChecklist &checklist,
    quint8 skip,
    int categoryImage,
    Kind leaf,
    int leafImage)
{
    for (int k = 0; k < checklist.GetItemCount(root.list); ++k) {
        const CChecklistItem *item = checklist.GetItemAt(root.list, k);
        // A skipped category takes its sub-items with it, even those that carry none of the skip
        // flags.
        if (item->GetFlags() & skip)
            continue;
        SChecklistViewNode category = Node(Kind::Category, root.list, item->GetName(), categoryImage);
        AddSubItems(category, item, skip, leaf, leafImage);
        root.children.push_back(std::move(category));
    }
}

} // namespace

std::vector<SChecklistViewNode> BuildChecklistView(const CDynamicChecklist &checklist)
{
    using namespace ChecklistLists;
    std::vector<SChecklistViewNode> roots;

    SChecklistViewNode subProcesses = Node(Kind::Root, SUB_PROCESSES, u"Sub-processes"_s, IMAGE_ROOT);
    AddSubItems(subProcesses, FindItem(checklist, SUB_PROCESSES, QString()), TEMPORARY, Kind::SubProcess,
        IMAGE_SUB_PROCESS);
    roots.push_back(std::move(subProcesses));

    SChecklistViewNode users = Node(Kind::Root, USERS, u"Users / Tasks"_s, IMAGE_ROOT);
    AddSubItems(users, FindItem(checklist, USERS, QString()), TEMPORARY, Kind::User, IMAGE_USER);
    for (SChecklistViewNode &user : users.children) {
        // This node only hands the list number to AddSubItems; its children move to the user and
        // the node itself is dropped.
        SChecklistViewNode tasks = Node(Kind::Task, TASKS, QString(), IMAGE_TASK);
        AddSubItems(tasks, FindItem(checklist, TASKS, UserTasks(checklist, user.text)), TEMPORARY, Kind::Task,
            IMAGE_TASK);
        user.children = std::move(tasks.children);
        for (SChecklistViewNode &task : user.children)
            task.list = TASKS;
    }
    roots.push_back(std::move(users));

    SChecklistViewNode hazards = Node(Kind::Root, HAZARDS, u"Hazards"_s, IMAGE_ROOT);
    // The skip flags work on both levels: a temporary hazard in a permanent category is left out,
    // and so is that whole category once it is marked.
    AddCategories(hazards, checklist, TEMPORARY | MARKED, IMAGE_HAZARD_CATEGORY, Kind::Hazard, IMAGE_HAZARD);
    roots.push_back(std::move(hazards));

    // Methods are shown whether temporary or not.
    SChecklistViewNode solutions = Node(Kind::Root, RISK_REDUCTION, u"Solutions"_s, IMAGE_ROOT);
    AddCategories(solutions, checklist, MARKED, IMAGE_METHOD_CATEGORY, Kind::Method, IMAGE_METHOD);
    roots.push_back(std::move(solutions));
    return roots;
}

unsigned RenameChecklistViewNode(
    CDynamicChecklist &checklist, const SChecklistViewNode &node, const QString &parent, const QString &newName)
{
    using namespace ChecklistLists;
    const QString &oldName = node.text;
    auto renameSub = [&](int list, const QString &item, unsigned clash) -> unsigned {
        // RenameSubItem would refuse a clash too, but with the same false as for a missing entry,
        // so the clash is asked for first to pick the message.
        if (checklist.IsSubItemRenameClash(list, item, oldName, newName))
            return clash;
        // The first false makes the entry permanent, the second keeps observers from being called;
        // the list still counts as changed.
        checklist.RenameSubItem(list, item, oldName, newName, false, false);
        return 0;
    };
    switch (node.kind) {
    case Kind::SubProcess:
        return renameSub(SUB_PROCESSES, QString(), IDS_SUB_PROCESS_EXISTS);
    case Kind::User: {
        const QString oldTasks = UserTasks(checklist, oldName);
        const QString newTasks = UserTasks(checklist, newName);
        // Both clashes are ruled out before either rename, so a refusal leaves the user and the
        // tasks item as they were. With the section name Tasks, Operator to Fitter needs Fitter
        // free in the users list and Fitter\Tasks free in the tasks list.
        if (checklist.IsSubItemRenameClash(USERS, QString(), oldName, newName)
            || (checklist.FindItem(TASKS, oldTasks) >= 0 && checklist.IsItemRenameClash(TASKS, oldTasks, newTasks)))
            return IDS_USER_EXISTS;
        checklist.RenameSubItem(USERS, QString(), oldName, newName, false, false);
        if (checklist.FindItem(TASKS, oldTasks) >= 0)
            checklist.RenameItem(TASKS, oldTasks, newTasks, false);
        return 0;
    }
    case Kind::Task:
        return renameSub(TASKS, UserTasks(checklist, parent), IDS_TASK_EXISTS);
    case Kind::Hazard:
        return renameSub(HAZARDS, parent, IDS_HAZARD_EXISTS);
    case Kind::Method:
        return renameSub(RISK_REDUCTION, parent, IDS_SOLUTION_EXISTS);
    case Kind::Category:
        // node.list tells hazard categories from method categories, as both share this kind.
        if (checklist.IsItemRenameClash(node.list, oldName, newName))
            return IDS_CATEGORY_EXISTS;
        checklist.RenameItem(node.list, oldName, newName, false);
        return 0;
    // A root is a fixed heading with no entry in the checklist, so nothing is renamed.
    case Kind::Root:
        break;
    }
    return 0;
}

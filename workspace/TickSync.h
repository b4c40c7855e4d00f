#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class CDynamicChecklist;
class CQVInfo;

// What the step panes' check lists do to the analysis and the checklist. The owner is the pane's item
// (a user for its tasks, a task for its hazards, a product root or sub-process for its users, a process
// root for its sub-processes); its entries live in one checklist list under a group (the user's task
// list, a hazard category, or the empty-named group of users and of sub-processes). An entry stands for
// the owner's record of that group whose name equals the entry's ignoring case, as the checklist
// compares names. Permanent checklist
// entries are only changed after the caller made sure the checklist may be edited; questions and
// messages go through the prompt service.
class CTickSync
{
public:
    // list is ChecklistLists::TASKS for a user's tasks, ChecklistLists::HAZARDS for a task's hazards,
    // ChecklistLists::USERS for users and ChecklistLists::SUB_PROCESSES for sub-processes.
    CTickSync(CQVInfo &root, CDynamicChecklist &checklist, CQVInfo &owner, int list);

    // The group of a user's tasks in the task list: "<user>\<task section name>".
    static QString TaskListOf(const CDynamicChecklist &checklist, const QString &user);
    // The group the owner's entries live in for tasks; hazards name their category each time.
    QString OwnerTaskList() const;

    CQVInfo *FindRecord(const QString &group, const QString &name) const;
    bool IsTemporary(const QString &group, const QString &name) const;
    bool IsHidden(const QString &group, const QString &name) const;

    // Creates the owner's record of a ticked entry (a hidden entry is made visible after saying so)
    // and returns it; an entry that has its record already keeps it. tagged marks an Alternative
    // Method task.
    CQVInfo &Tick(const QString &group, const QString &name, bool tagged);
    // Removes an unticked entry's record. With confirm a record with children asks first; false when
    // the user kept it, nothing changed. *leaves gets the pairs the record held.
    bool Untick(CQVInfo &record, bool confirm, int *leaves);

    enum class EAddResult
    {
        Added,
        Exists, // told the user; nothing changed
        Unhidden, // the existing hidden entry was made visible at the user's wish
    };
    // Adds a new entry to the group; a name the group has is refused with the level's message, and a
    // hidden one is offered back. A new user gets a task list of its own, copied from the default tasks
    // unless the checklist holds one of that name already.
    EAddResult AddEntry(const QString &group, const QString &name, bool temporary);
    // Removes every equal record from the whole analysis, then deletes the entry from the checklist
    // (fromChecklist, or a temporary entry; a user's task list goes with it) or hides it. True when the
    // entry was deleted.
    bool DeleteEntry(const QString &group, const QString &name, bool fromChecklist);
    // Renames the entry and every matching record of the analysis (a user's task list moves to the new
    // name); false (after the level's message) when another entry of the group has the new name.
    bool RenameEntry(const QString &group, const QString &oldName, const QString &newName, bool temporary);

    // Moves the entry past neighbour, the entry a list shows next to it: hidden entries between the two,
    // which a list without hidden items leaves out, are passed too, so that the list shows the
    // checklist's order.
    void MoveEntry(const QString &group, const QString &name, const QString &neighbour);
    // The same for a hazard category among the categories.
    void MoveCategory(const QString &name, const QString &neighbour);
    // A sub-process entry's "Type" (0 when absent or unknown) and "Details" attributes.
    int SubProcessType(const QString &name) const;
    QString SubProcessDetails(const QString &name) const;
    // Stores both attributes; type 0 and empty details are stored by leaving the attribute out.
    void SetSubProcessAttributes(const QString &name, int type, const QString &details);

    // The name a duplicate of name takes: its bracketed ending replaced by "[2]", "[3]"... the first
    // that no entry of taken has, ignoring case.
    static QString DuplicateName(const QString &name, const QStringList &taken);

private:
    int Flags(const QString &group, const QString &name, bool *temporary, bool *hidden) const;
    bool IsTaskList() const;
    std::unique_ptr<CQVInfo> NewRecord(const QString &group, const QString &name, int state, bool tagged) const;
    // The "already exists" message of the list.
    unsigned ExistsMessage() const;

    CQVInfo &m_root;
    CDynamicChecklist &m_checklist;
    CQVInfo &m_owner;
    int m_list;
};

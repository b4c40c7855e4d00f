#pragma once

#include <QString>
#include <QtGlobal>

// The active dynamic checklist as the analysis items see it: the pick lists (users, task groups,
// hazard categories, sub-processes...) whose order gives the items their sort keys, and to which items
// missing from them are added as temporary entries. The library module provides the real checklist
// (loaded from the library's .qvd file) and installs it; core code reaches it only through
// GetDynamicChecklist(). Lists are numbered 0-6; entries and sub-entries are addressed by name,
// compared without regard to case, and a position is the 0-based index in list order.

namespace ChecklistLists {
constexpr int USERS = 0; // one entry with the empty name; the users are its sub-entries
constexpr int TASKS = 1; // the empty-named group holds the default tasks; "<user>\<first name>" per user
constexpr int HAZARDS = 2; // hazard categories, hazards as their sub-entries
constexpr int SUB_PROCESSES = 3; // one entry with the empty name; the sub-processes are its sub-entries
constexpr int COUNT = 7;
} // namespace ChecklistLists

namespace ChecklistFlags {
constexpr quint8 TEMPORARY = 1; // added on behalf of the open analysis; never saved
constexpr quint8 MARKED = 2; // deleted by the user from the open analysis
} // namespace ChecklistFlags

class IDynamicChecklist
{
public:
    virtual ~IDynamicChecklist() = default;

    // Position of the entry, -1 when absent.
    virtual int FindItem(int list, const QString &name) const = 0;
    // Position of the sub-entry under the named entry, -1 when either is absent.
    virtual int FindSubItem(int list, const QString &item, const QString &subItem) const = 0;

    // Appends an entry; its position, or -1 when an entry of that name exists. Adding a permanent
    // entry marks the checklist changed.
    virtual int AddItem(int list, const QString &name, bool temporary) = 0;
    // Appends a sub-entry; its position, or -1 when the entry is missing or the sub-entry exists. A
    // permanent sub-entry also makes its entry permanent.
    virtual int AddSubItem(int list, const QString &item, const QString &subItem, bool temporary) = 0;
    // Appends a copy of the source entry with its sub-entries under newName; its position, or -1 when
    // the source is missing.
    virtual int CopyItem(int list, const QString &source, const QString &newName, bool temporary) = 0;

    // For an existing sub-entry: its temporary flag (0/1) into *temporary and its deletion mark (0/1)
    // into *marked (either may be null); its position, or -1 when not found.
    virtual int UpdateSubItem(
        int list, const QString &item, const QString &subItem, quint8 *temporary, quint8 *marked) = 0;

    // Iteration over the entries of a list (position starts at -1) whose flags satisfy
    // (flags & mask) == (value & mask); false at the end of the list.
    virtual bool NextItemByMask(
        int list, int &position, QString &name, quint8 *temporary, int value, int mask, quint8 *marked) const = 0;
    // The same over the sub-entries of the named entry; false also when the entry is absent.
    virtual bool GetNext(int list,
        int &position,
        const QString &item,
        QString &name,
        quint8 *temporary,
        int value,
        int mask,
        quint8 *marked) const = 0;

    // Sets or clears the deletion mark of the named entry (subItem empty) or of its named sub-entry.
    virtual void SetMarkFlag(int list, const QString &item, const QString &subItem, bool set) = 0;

    // The text joined behind a user's name ("%s\%s") to name that user's group in the task list.
    virtual QString GetFirstName() const = 0;

    // Named attribute texts of sub-entries (the sub-processes' "Details"): false, with value left alone,
    // when the entry or sub-entry is absent; an absent attribute reads as an empty text.
    virtual bool GetSubItemAttribute(
        int list, const QString &item, const QString &subItem, const QString &name, QString &value) const = 0;
    // Sets the attribute of the sub-entry at position under the named entry; false when either is absent.
    virtual bool SetSubItemAttributeAt(
        int list, const QString &item, int position, const QString &name, const QString &value) = 0;
};

// The checklist in place. Until the library installs the real one, a stand-in that holds no lists:
// every look-up answers "absent" and every addition is refused, so items keep the order they have.
IDynamicChecklist &GetDynamicChecklist();

// Installs checklist (not owned; nullptr restores the stand-in) and returns the one it replaces.
IDynamicChecklist *InstallDynamicChecklist(IDynamicChecklist *checklist);

// A number that changes whenever the active checklist's content may have changed (a load, an edit, a
// mark, a save). Results built from the checklist (prepared reports) compare it to know they are stale;
// the checklist's own change code is too coarse for that.
quint64 GetChecklistGeneration();
void BumpChecklistGeneration();

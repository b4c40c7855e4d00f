#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <vector>

#include "core/services/ChecklistService.h"
#include "library/ChecklistItem.h"
#include "library/NamedEntries.h"

class CProfileFile;
class ILibraryCopyUi;
class IChecklistLoadingBox;

namespace ChecklistLists {
constexpr int RISK_REDUCTION = 4;
constexpr int OPPORTUNITIES = 5;
constexpr int SAFETY_FUNCTIONS = 6;
} // namespace ChecklistLists

// Kinds of change told to observers.
namespace ChecklistChange {
constexpr int MOVED = 1;
constexpr int DELETED = 2;
constexpr int ADDED = 3;
constexpr int CHANGED = 4;
} // namespace ChecklistChange

// Bits of the parts argument of Load.
namespace ChecklistParts {
constexpr int NO_PROGRESS = 1; // clear: the load runs quietly
constexpr int USERS = 2;
constexpr int DEFAULT_TASKS = 4;
constexpr int USER_TASKS = 8;
constexpr int SUB_PROCESSES = 16;
constexpr int HAZARDS = 32;
constexpr int RISK_REDUCTION = 64;
constexpr int SAFETY_FUNCTIONS = 128;
constexpr int ALL = 255;
} // namespace ChecklistParts

using ChecklistObserver = void (*)(int kind, int list, void *context);

// A dynamic checklist in memory: the seven pick lists an analysis is built from, read from and written
// to a .qvd file of the library. The active checklist is one process-wide object (GetActiveChecklist);
// callers that work on another checklist file make objects of their own.
//
// Lists 0-6 hold items, items hold sub-items; names are unique within their container, compared and
// looked up ignoring case. Temporary entries (added for the open analysis) and deletion marks are never
// saved. Permanent changes set the list's change bit and count as pending until Save writes them.
// Observers hear of every change except while a load runs.
class CDynamicChecklist final : public IDynamicChecklist
{
public:
    CDynamicChecklist();
    // Saves pending changes; an owner that must know whether that worked calls Save first.
    ~CDynamicChecklist() override;
    CDynamicChecklist(const CDynamicChecklist &) = delete;
    CDynamicChecklist &operator=(const CDynamicChecklist &) = delete;

    // Library folder and active checklist
    // Reads the library folder (setting 100), creates it when missing and settles the active checklist;
    // false after telling the user (messages 731, 732).
    bool LocateLibrary(bool quiet = false);
    // Set for the rest of the run by a quiet LocateLibrary or a load without the progress part: the
    // loading progress box stays hidden.
    static bool IsQuietLoading();
    static void SetQuietLoading();
    // Re-reads the library folder from setting 100, without a trailing separator.
    static void LoadLibraryPath();
    // Makes setting 103 name an existing checklist of folder when the library holds one (telling the
    // user when it had to choose); its last-write time into *time.
    bool SettleActiveChecklist(const QString &folder, QDateTime *time = nullptr);
    static QString GetDefaultChecklistName();
    static QString StripChecklistExtension(const QString &name);
    static bool IsChecklistInLibrary(const QString &name);
    // The network library (NetworkLibrary.h): -1 it has no "LibInfo.dat", 1 its version is newer than
    // the one last copied here (setting 102), 0 otherwise.
    static int IsNetworkUpdateAvailable();
    // Called on the active checklist: saves its pending changes, copies the network library's
    // checklists and risk scoring systems into the library, replacing files of the same names, and has
    // the catalogue and this checklist read the library again. Records the version (setting 102) only
    // when every file was copied; false otherwise. ui shows the copy's progress (none when null).
    bool NetworkLibraryUpdate(ILibraryCopyUi *ui);
    const QString &GetActiveChecklistName() const { return m_activeName; }
    // After the user chose another file for the active checklist (a custom copy of a read-only one).
    void SetActiveChecklistName(const QString &name) { m_activeName = name; }
    const QString &GetFilePath() const { return m_filePath; }
    void SetFilePath(const QString &path) { m_filePath = path; }
    // The file at oldPath was renamed to newPath. When it is this checklist's file, later saves go to
    // the new file, never to a new file under the old name; when it was the active checklist, its new
    // name is no switch to another checklist.
    void FollowRenamedFile(const QString &oldPath, const QString &newPath);
    const QString &GetTaskSectionName() const { return m_tasksSection; }
    QString GetFirstName() const override { return m_tasksSection; }

    // Loading and saving
    // Reads the file (path, or the active checklist of the library when empty) unless the mode, the
    // active checklist and the content are unchanged, in which case it only drops temporary entries
    // and marks. Pending changes are saved first. A missing file loads as empty lists.
    bool Load(int mode,
        const QString &path = QString(),
        int parts = ChecklistParts::ALL,
        bool legacyProcessNames = false,
        bool legacyNames = false,
        bool userTasksNamedTasks = false);
    // Why the last Load kept the lists it had: the changes that a reload would drop could not be saved.
    // Empty after a load that succeeded.
    const QString &GetLoadError() const { return m_loadError; }
    // Writes the changed lists. False with the reason when the file could not be written: the change
    // bits and the pending count then stay, so a later save can try again.
    bool Save(QString *reason = nullptr);
    void SetMode(int mode, bool legacyProcessNames, bool legacyNames, bool userTasksNamedTasks);
    int GetMode() const { return m_mode; }
    bool IsLoaded() const { return m_mode != 0; }
    void Clear();
    void DropTemporaryEntries();
    // Forces the next Load to reread the file (the file or the choice changed behind the object).
    void SetReloadPending() { m_reloadPending = true; }

    // Security as the last load read it; the password is held decoded and is never logged.
    bool IsReadOnly() const { return m_readOnly; }
    bool IsLocked() const { return m_locked; }
    const QString &GetPassword() const { return m_password; }
    // Forgets the security and has the next save delete [Security]; with markAllChanged every list is
    // rewritten by that save.
    void ClearSecurity(bool markAllChanged);

    // Change tracking
    unsigned GetChangeCode() const;
    bool HasChanges() const { return m_changedLists != 0; }
    bool IsListChanged(int list) const { return (m_changedLists >> list) & 1; }
    int GetPendingChangeCount() const { return m_pendingChanges; }
    const QDateTime &GetSaveTime() const { return m_saveTime; }
    void AddObserver(ChecklistObserver callback, void *context);
    void RemoveObserver(ChecklistObserver callback, void *context);
    void NotifyChange(int kind, int list, bool notify, bool temporary);
    void ClearChangeBit(int list);

    // Look-up and iteration
    int FindItem(int list, const QString &name) const override;
    int FindSubItem(int list, const QString &item, const QString &subItem) const override;
    // Whether renaming an entry from oldName to newName would take the name of another entry of its
    // container. Names match without regard to case, so a change of case alone renames the entry itself
    // and is never a clash. The renames refuse exactly these; callers ask first to tell the user.
    bool IsItemRenameClash(int list, const QString &oldName, const QString &newName) const;
    bool IsSubItemRenameClash(int list, const QString &item, const QString &oldName, const QString &newName) const;
    bool NextItemByMask(
        int list, int &index, QString &name, quint8 *temporary, int value, int mask, quint8 *marked) const override;
    bool GetNext(int list,
        int &index,
        const QString &item,
        QString &name,
        quint8 *temporary,
        int value,
        int mask,
        quint8 *marked) const override;
    int GetItemFlags(int list, const QString &name, quint8 *temporary, quint8 *marked) const;
    // Index + 1 of the sub-item, -1 when the item or the sub-item is absent.
    int GetSubItemFlags(int list, const QString &item, const QString &subItem, quint8 *temporary, quint8 *marked) const;
    // The analysis items' name for GetSubItemFlags; answers the index itself.
    int UpdateSubItem(
        int list, const QString &item, const QString &subItem, quint8 *temporary, quint8 *marked) override;
    int GetItemCount(int list) const;
    const CChecklistItem *GetItemAt(int list, int index) const;

    // Items
    int AddItem(int list, const QString &name, bool temporary) override;
    bool DeleteItem(int list, const QString &name);
    bool RenameItem(int list, const QString &oldName, const QString &newName, bool temporary);
    int MoveItemUp(int list, const QString &name);
    int MoveItemDown(int list, const QString &name);
    // Moves the item one place at a time until it stands on the far side of neighbour: a list that
    // leaves hidden items out shows neighbour beside it, and the hidden ones between are passed too.
    // Nothing moves when either is missing.
    void MoveItemPast(int list, const QString &name, const QString &neighbour);
    int CopyItem(int list, const QString &source, const QString &newName, bool temporary) override;
    void SetItemMarkFlag(int list, const QString &name, bool set);
    void SetMarkFlag(int list, const QString &item, const QString &subItem, bool set) override;

    // Sub-items
    int AddSubItem(int list, const QString &item, const QString &subItem, bool temporary) override;
    int AddSubItemAt(int list, int itemIndex, const QString &subItem, bool temporary);
    bool DeleteSubItem(int list, const QString &item, const QString &subItem);
    bool RenameSubItem(
        int list, const QString &item, const QString &oldName, const QString &newName, bool temporary, bool notify);
    int MoveSubItemUp(int list, const QString &item, const QString &subItem);
    int MoveSubItemDown(int list, const QString &item, const QString &subItem);
    // MoveItemPast for the sub-items of item.
    void MoveSubItemPast(int list, const QString &item, const QString &subItem, const QString &neighbour);
    bool SetSubItemAttribute(
        int list, const QString &item, const QString &subItem, const QString &attribute, const QString &value);
    bool SetSubItemAttributeAt(
        int list, const QString &item, int subItemIndex, const QString &attribute, const QString &value) override;
    bool RemoveSubItemAttribute(
        int list, const QString &item, const QString &subItem, const QString &attribute, bool notify);
    bool GetSubItemAttribute(
        int list, const QString &item, const QString &subItem, const QString &attribute, QString &value) const override;
    bool GetSubItemAttributeAt(
        int list, const QString &item, int subItemIndex, const QString &attribute, QString &value) const;

    // The encoded form of hazards and sub-processes in the file
    int ParseSubItemValue(int list, int itemIndex, const QString &value);
    QString FormatSubItemValue(int list, int itemIndex, int subItemIndex) const;
    void FoldRobotDetails(int subItemIndex);

private:
    using List = CNamedEntries<CChecklistItem>;

    struct SectionNames
    {
        QString users;
        QString tasks;
        QString subProcesses;
        QString robots;
    };

    static bool IsValidList(int list) { return list >= 0 && list < ChecklistLists::COUNT; }
    CChecklistItem *Item(int list, const QString &name);
    const CChecklistItem *Item(int list, const QString &name) const;
    CChecklistSubItem *SubItem(int list, const QString &item, const QString &subItem);
    int MoveItem(int list, const QString &name, int step);
    int MoveSubItem(int list, const QString &item, const QString &subItem, int step);
    bool SetAttribute(CChecklistSubItem *subItem, int list, const QString &attribute, const QString &value);
    QString UserTaskItemName(const QString &user) const;

    // Reading (DynamicChecklistReader.cpp)
    // Reads the parts whose bits are set, telling box (when there is one) which part is read.
    void ReadLists(const CProfileFile &file, int parts, bool legacyProcessNames, IChecklistLoadingBox *box);
    // Whether the file keeps its sub-processes as robots, as files of older versions do.
    bool KeepsRobots(const CProfileFile &file) const;
    void ReadPlainRun(const CProfileFile &file, const QString &section, const QString &key, int list, int itemIndex);
    void ReadSubProcesses(const CProfileFile &file, bool legacyProcessNames);
    bool ReadCategories(const CProfileFile &file, int list, const QString &prefix, const QString &key, bool encoded);

    // Writing (DynamicChecklistWriter.cpp)
    bool WriteLists(CProfileFile &file, QString *reason) const;
    bool WriteTasks(CProfileFile &file, QString *reason) const;
    bool WriteCategories(
        CProfileFile &file, int list, const QString &prefix, const QString &key, bool encoded, QString *reason) const;
    bool WritesOpportunities() const;
    QStringList PlainLines(const CChecklistItem &item, const QString &key) const;

    std::array<List, ChecklistLists::COUNT> m_lists;
    int m_mode = 0;
    SectionNames m_sections;
    QString m_tasksSection; // the text joined behind a user's name to name the user's task item
    unsigned m_changedLists = 0;
    int m_pendingChanges = 0;
    // One above the highest category number the last load met, per list; the save deletes the stale
    // sections up to it.
    std::array<int, ChecklistLists::COUNT> m_categoryEnd{};
    QString m_filePath;
    QString m_activeName;
    QString m_loadError;
    bool m_reloadPending = false;
    bool m_loading = false;
    QDateTime m_saveTime;
    bool m_readOnly = false;
    bool m_locked = false;
    QString m_password;
    bool m_deleteSecurity = false;
    std::vector<std::pair<ChecklistObserver, void *>> m_observers;
};

// The bar escapes of the encoded values: every bar of a name or value doubled.
QString EscapeBars(const QString &text);
// Position of the first separating bar at or after from (a doubled bar is text, and so is a bar that
// ends the text); -1 when there is none.
qsizetype FindSingleBar(const QString &text, qsizetype from = 0);

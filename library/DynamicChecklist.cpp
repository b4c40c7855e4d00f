/*
 * Keeps the entries of the pick lists in memory and changes them by name or index, while recording
 * which lists have to be saved. Methods look an entry up, alter it and report through
 * NotifyChange, which raises the checklist generation, sets the list's change bit, counts the
 * change and calls the observers. Adding, moving or deleting a temporary entry leaves the bit and
 * the count alone, because such entries do not belong in the file. Setting marks only raises the
 * generation, for the same reason. SetMode chooses the section names, and with them the name under
 * which a user's tasks are found.
 */
#include "library/DynamicChecklist.h"

#include <cstdlib>

#include "base/Codec.h"
#include "base/LanguageText.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "library/ChecklistNames.h"
#include "library/LibraryPaths.h"
#include "library/Logging.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr quint8 TEMPORARY = ChecklistFlags::TEMPORARY;
constexpr quint8 MARKED = ChecklistFlags::MARKED;

// Text results go into the callers' fixed buffers of these sizes (terminator included).
constexpr qsizetype SUB_ITEM_NAME_BUFFER = 1024;
constexpr qsizetype ATTRIBUTE_BUFFER = 2048;

// Only the flag bits in mask are compared. Mask 0 lets each entry through; mask TEMPORARY | MARKED
// with value 0 lets through only permanent unmarked ones.
bool Matches(quint8 flags, int value, int mask)
{
    return (flags & mask) == (value & mask);
}

void FillFlags(quint8 flags, quint8 *temporary, quint8 *marked)
{
    if (temporary)
        *temporary = flags & TEMPORARY;
    if (marked)
        *marked = (flags & MARKED) ? 1 : 0;
}

quint8 TemporaryFlag(bool temporary)
{
    return temporary ? TEMPORARY : 0;
}

} // namespace

CDynamicChecklist::CDynamicChecklist()
{
    m_sections.users = LoadResString(ChecklistSectionIds::USERS);
    m_sections.tasks = LoadResString(ChecklistSectionIds::TASKS);
    m_sections.subProcesses = LoadResString(ChecklistSectionIds::SUB_PROCESSES);
    m_sections.robots = LoadResString(ChecklistSectionIds::LINE_ROBOTS);
    m_tasksSection = m_sections.tasks;
}

CDynamicChecklist::~CDynamicChecklist()
{
    // Short-lived checklists of the library dialogs rely on this save. The active checklist is saved
    // by an explicit shutdown that can report a failure; here it can only be logged.
    QString reason;
    if (!Save(&reason))
        qCWarning(lcLibrary) << "Checklist changes could not be saved:" << reason;
}

// The mode is stored even when it is outside 1 to 3, but the section names then stay as they were.
// Modes 1 and 2 set just the users and tasks names; the sub-process and robot names keep their
// earlier text until mode 3 sets them.
void CDynamicChecklist::SetMode(int mode, bool legacyProcessNames, bool legacyNames, bool userTasksNamedTasks)
{
    m_mode = mode;
    if (mode < 1 || mode > 3)
        return;
    using namespace ChecklistSectionIds;
    const bool legacy = legacyProcessNames || legacyNames;
    if (mode == 1) {
        m_sections.users = LoadResString(legacy ? CONSUMER_USERS : USERS);
        m_sections.tasks = LoadResString(legacy ? CONSUMER_TASKS : TASKS);
    } else if (mode == 2) {
        m_sections.users = LoadResString(legacy ? INDUSTRIAL_USERS : USERS);
        m_sections.tasks = LoadResString(legacy ? INDUSTRIAL_TASKS : TASKS);
    } else {
        m_sections.users = LoadResString(legacyProcessNames ? PROCESS_USERS : legacyNames ? INDUSTRIAL_USERS : USERS);
        m_sections.tasks = LoadResString(legacy ? PROCESS_TASKS : TASKS);
        m_sections.subProcesses = LoadResString(legacy ? PROCESS_SUB_PROCESSES : SUB_PROCESSES);
        m_sections.robots = LoadResString(LINE_ROBOTS);
    }
    // Changes only the text joined to a user's name. In mode 1 with legacy names and this flag,
    // m_sections.tasks holds the CONSUMER_TASKS text while the users' task items are named with
    // the TASKS text.
    m_tasksSection = userTasksNamedTasks ? LoadResString(TASKS) : m_sections.tasks;
}

// Empties the lists and forgets the save time and the security. The mode, the file path, the
// change bits, the pending count and the observers stay, so a caller that discards changes must
// also call ClearChangeBit(-1).
void CDynamicChecklist::Clear()
{
    BumpChecklistGeneration();
    for (List &list : m_lists)
        list.Clear();
    m_saveTime = QDateTime();
    m_readOnly = false;
    m_locked = false;
    m_password.clear();
}

void CDynamicChecklist::ClearSecurity(bool markAllChanged)
{
    m_readOnly = false;
    m_locked = false;
    m_password.clear();
    m_deleteSecurity = true;
    if (markAllChanged) {
        // Called for the change bits alone: with notify false no observer hears of it, and each
        // list adds one to the pending count.
        for (int list = 0; list < ChecklistLists::COUNT; ++list)
            NotifyChange(ChecklistChange::ADDED, list, false, false);
    }
}

// Does not go through NotifyChange: the dropped entries and the marks are not part of the file, so
// nothing becomes pending.
void CDynamicChecklist::DropTemporaryEntries()
{
    BumpChecklistGeneration();
    for (List &list : m_lists) {
        list.RemoveIf([](const CChecklistItem &item) { return item.GetFlags() & TEMPORARY; });
        for (int i = 0; i < list.Count(); ++i) {
            CChecklistItem &item = list.At(i);
            item.SetFlag(MARKED, false);
            item.SubItems().RemoveIf([](const CChecklistSubItem &sub) { return sub.GetFlags() & TEMPORARY; });
            for (int j = 0; j < item.SubItems().Count(); ++j)
                item.SubItems().At(j).SetFlag(MARKED, false);
        }
    }
}

// Folds the save time, the active dictionary's name and the pending count into 0 to 255. Time
// fields that add up to 2092, an empty name and two pending changes give 2092 + 14 = 2106, and
// 2106 % 257 = 50. A remainder of 256 becomes 0 through the mask. Different states can share a
// code, since it is a plain sum.
unsigned CDynamicChecklist::GetChangeCode() const
{
    quint32 sum = 0;
    if (m_saveTime.isValid()) {
        const QDate date = m_saveTime.date();
        const QTime time = m_saveTime.time();
        sum += quint32(date.year() + date.month() + date.day() + time.hour() + time.minute() + time.second());
    }
    const QString active = GetSettingsStore().GetText(LibrarySettings::ACTIVE_DICTIONARY);
    // Bytes count as signed, so 0xE4 adds -28 and the unsigned sum wraps around. Reading them as
    // unsigned would change the code for names with non-ASCII letters.
    for (const char c : EncodeAnsi(active))
        sum += quint32(qint32(static_cast<signed char>(c)));
    sum += quint32(7 * m_pendingChanges);
    return (sum % 257) & 0xFF;
}

void CDynamicChecklist::AddObserver(ChecklistObserver callback, void *context)
{
    m_observers.emplace_back(callback, context);
}

void CDynamicChecklist::RemoveObserver(ChecklistObserver callback, void *context)
{
    // Walks from the back, so of two equal registrations the later one goes and the earlier stays.
    // base() of a reverse iterator points one element further on, hence std::next to erase the one
    // that was found.
    for (auto it = m_observers.rbegin(); it != m_observers.rend(); ++it) {
        if (it->first == callback && it->second == context) {
            m_observers.erase(std::next(it).base());
            return;
        }
    }
}

// Records a change and then tells the observers. For a valid list the generation always rises; the
// bit and the count follow permanent changes only. With kind 0, during a load or with notify false
// the change is recorded but no callback runs. The record comes first, so an observer that asks
// HasChanges gets the new state.
void CDynamicChecklist::NotifyChange(int kind, int list, bool notify, bool temporary)
{
    Q_ASSERT(IsValidList(list));
    if (!IsValidList(list))
        return;
    BumpChecklistGeneration();
    if (!temporary) {
        ++m_pendingChanges;
        m_changedLists |= 1u << list;
    }
    if (kind == 0 || m_loading || !notify)
        return;
    // An observer may register or remove observers while it is told: walk a copy.
    const auto observers = m_observers;
    // An observer removed during this walk is still called from the copy, so its context must stay
    // valid until the walk ends.
    for (const auto &[callback, context] : observers)
        callback(kind, list, context);
}

// -1 forgets the changes of the whole checklist. For one list the count drops by just one, however
// many changes the list had, and stops at 0; HasChanges goes by the bits and not by the count.
void CDynamicChecklist::ClearChangeBit(int list)
{
    if (list == -1) {
        m_changedLists = 0;
        m_pendingChanges = 0;
        return;
    }
    if (!IsValidList(list))
        return;
    m_changedLists &= ~(1u << list);
    if (m_pendingChanges > 0)
        --m_pendingChanges;
}

// Look-up and iteration

CChecklistItem *CDynamicChecklist::Item(int list, const QString &name)
{
    if (!IsValidList(list))
        return nullptr;
    const int index = m_lists[size_t(list)].Find(name);
    return index < 0 ? nullptr : &m_lists[size_t(list)].At(index);
}

const CChecklistItem *CDynamicChecklist::Item(int list, const QString &name) const
{
    return const_cast<CDynamicChecklist *>(this)->Item(list, name);
}

CChecklistSubItem *CDynamicChecklist::SubItem(int list, const QString &item, const QString &subItem)
{
    CChecklistItem *owner = Item(list, item);
    if (!owner)
        return nullptr;
    const int index = owner->SubItems().Find(subItem);
    return index < 0 ? nullptr : &owner->SubItems().At(index);
}

int CDynamicChecklist::FindItem(int list, const QString &name) const
{
    return IsValidList(list) ? m_lists[size_t(list)].Find(name) : -1;
}

int CDynamicChecklist::FindSubItem(int list, const QString &item, const QString &subItem) const
{
    const CChecklistItem *owner = Item(list, item);
    return owner ? owner->SubItems().Find(subItem) : -1;
}

bool CDynamicChecklist::IsItemRenameClash(int list, const QString &oldName, const QString &newName) const
{
    // The names are compared first because the look-up ignores case too: for guard to Guard it
    // would find the entry being renamed.
    return !SameText(newName, oldName, Qt::CaseInsensitive) && FindItem(list, newName) >= 0;
}

bool CDynamicChecklist::IsSubItemRenameClash(
    int list, const QString &item, const QString &oldName, const QString &newName) const
{
    return !SameText(newName, oldName, Qt::CaseInsensitive) && FindSubItem(list, item, newName) >= 0;
}

int CDynamicChecklist::GetItemCount(int list) const
{
    return IsValidList(list) ? m_lists[size_t(list)].Count() : 0;
}

const CChecklistItem *CDynamicChecklist::GetItemAt(int list, int index) const
{
    if (!IsValidList(list) || !m_lists[size_t(list)].IsValidIndex(index))
        return nullptr;
    return &m_lists[size_t(list)].At(index);
}

// Start with index -1 and pass it back unchanged to get the next match. With matches at 1 and 4,
// the calls set 1 and 4, then the item count with false; a further call is false as well. On
// false, name and the flags are not written.
bool CDynamicChecklist::NextItemByMask(
    int list, int &index, QString &name, quint8 *temporary, int value, int mask, quint8 *marked) const
{
    if (!IsValidList(list))
        return false;
    const List &items = m_lists[size_t(list)];
    for (int i = qMax(index + 1, 0); i < items.Count(); ++i) {
        const CChecklistItem &item = items.At(i);
        if (Matches(item.GetFlags(), value, mask)) {
            index = i;
            name = item.GetName();
            FillFlags(item.GetFlags(), temporary, marked);
            return true;
        }
    }
    index = items.Count();
    return false;
}

bool CDynamicChecklist::GetNext(
    int list, int &index, const QString &item, QString &name, quint8 *temporary, int value, int mask, quint8 *marked)
    const
{
    // A missing item ends the iteration at once and leaves index as it was; otherwise this works
    // like NextItemByMask.
    const CChecklistItem *owner = Item(list, item);
    if (!owner)
        return false;
    const CNamedEntries<CChecklistSubItem> &subItems = owner->SubItems();
    for (int i = qMax(index + 1, 0); i < subItems.Count(); ++i) {
        const CChecklistSubItem &sub = subItems.At(i);
        if (Matches(sub.GetFlags(), value, mask)) {
            index = i;
            name = sub.GetName().left(SUB_ITEM_NAME_BUFFER - 1);
            FillFlags(sub.GetFlags(), temporary, marked);
            return true;
        }
    }
    index = subItems.Count();
    return false;
}

int CDynamicChecklist::GetItemFlags(int list, const QString &name, quint8 *temporary, quint8 *marked) const
{
    const int index = FindItem(list, name);
    if (index < 0)
        return -1;
    FillFlags(m_lists[size_t(list)].At(index).GetFlags(), temporary, marked);
    // One-based, so the first item answers 1; on -1 the flags are not written.
    return index + 1;
}

int CDynamicChecklist::GetSubItemFlags(
    int list, const QString &item, const QString &subItem, quint8 *temporary, quint8 *marked) const
{
    const CChecklistItem *owner = Item(list, item);
    const int index = owner ? owner->SubItems().Find(subItem) : -1;
    if (index < 0)
        return -1;
    FillFlags(owner->SubItems().At(index).GetFlags(), temporary, marked);
    return index + 1;
}

// Changes nothing in the checklist. It turns the one-based answer of GetSubItemFlags back into an
// index: 1 becomes 0, and -1 stays -1.
int CDynamicChecklist::UpdateSubItem(
    int list, const QString &item, const QString &subItem, quint8 *temporary, quint8 *marked)
{
    const int found = GetSubItemFlags(list, item, subItem, temporary, marked);
    return found < 0 ? -1 : found - 1;
}

// Items

int CDynamicChecklist::AddItem(int list, const QString &name, bool temporary)
{
    if (!IsValidList(list) || m_lists[size_t(list)].Find(name) >= 0)
        return -1;
    const int index = m_lists[size_t(list)].Append(std::make_unique<CChecklistItem>(name, TemporaryFlag(temporary)));
    // A temporary item skips NotifyChange, so the generation is raised here; the observers are not
    // told of it.
    BumpChecklistGeneration();
    if (!temporary)
        NotifyChange(ChecklistChange::ADDED, list, true, false);
    return index;
}

bool CDynamicChecklist::DeleteItem(int list, const QString &name)
{
    const int index = FindItem(list, name);
    if (index < 0)
        return false;
    // Read before RemoveAt, since the item is gone afterwards. Deleting a temporary item is told
    // to observers but leaves nothing to save.
    const bool temporary = m_lists[size_t(list)].At(index).GetFlags() & TEMPORARY;
    m_lists[size_t(list)].RemoveAt(index);
    NotifyChange(ChecklistChange::DELETED, list, true, temporary);
    return true;
}

bool CDynamicChecklist::RenameItem(int list, const QString &oldName, const QString &newName, bool temporary)
{
    CChecklistItem *item = Item(list, oldName);
    if (!item)
        return false;
    if (IsItemRenameClash(list, oldName, newName))
        return false;
    const bool wasTemporary = item->GetFlags() & TEMPORARY;
    item->SetName(newName);
    item->SetFlag(TEMPORARY, temporary);
    // SetName changed the name inside the item, so the container has to be told before the next
    // look-up by name.
    m_lists[size_t(list)].Invalidate();
    // A temporary item that stays temporary is not in the file. The other three cases alter what a
    // save writes, including a permanent item turned temporary, which drops out.
    if (!(wasTemporary && temporary))
        NotifyChange(ChecklistChange::CHANGED, list, true, false);
    return true;
}

// Swaps the item with the one step places away, which keeps the order of the others only for steps
// of 1 and -1. At either end nothing changes and the old index comes back. An unknown name answers
// 0, unlike MoveSubItem, which answers -1.
int CDynamicChecklist::MoveItem(int list, const QString &name, int step)
{
    const int index = FindItem(list, name);
    if (index < 0)
        return 0;
    List &items = m_lists[size_t(list)];
    const int target = index + step;
    if (!items.IsValidIndex(target))
        return index;
    const bool temporary = items.At(index).GetFlags() & TEMPORARY;
    items.Swap(index, target);
    NotifyChange(ChecklistChange::MOVED, list, true, temporary);
    return target;
}

int CDynamicChecklist::MoveItemUp(int list, const QString &name)
{
    return MoveItem(list, name, -1);
}

int CDynamicChecklist::MoveItemDown(int list, const QString &name)
{
    return MoveItem(list, name, 1);
}

void CDynamicChecklist::MoveItemPast(int list, const QString &name, const QString &neighbour)
{
    const int at = FindItem(list, name);
    const int other = FindItem(list, neighbour);
    if (at < 0 || other < 0)
        return;
    // An item at 5 with its neighbour at 2 takes three steps up and ends at 2, the neighbour at 3.
    // Each step looks the item up anew and reports a move of its own.
    for (int step = 0; step < std::abs(other - at); ++step)
        MoveItem(list, name, other < at ? -1 : 1);
}

int CDynamicChecklist::CopyItem(int list, const QString &source, const QString &newName, bool temporary)
{
    const CChecklistItem *original = Item(list, source);
    if (!original)
        return -1;
    auto copy = std::make_unique<CChecklistItem>(*original);
    // newName is not checked for a duplicate as in AddItem, so the caller has to pass a name that
    // is free in the list.
    copy->SetName(newName);
    copy->SetFlag(TEMPORARY, temporary);
    const int index = m_lists[size_t(list)].Append(std::move(copy));
    BumpChecklistGeneration();
    if (!temporary)
        NotifyChange(ChecklistChange::ADDED, list, true, false);
    return index;
}

void CDynamicChecklist::SetItemMarkFlag(int list, const QString &name, bool set)
{
    if (CChecklistItem *item = Item(list, name)) {
        item->SetFlag(MARKED, set);
        BumpChecklistGeneration();
    }
}

void CDynamicChecklist::SetMarkFlag(int list, const QString &item, const QString &subItem, bool set)
{
    if (subItem.isEmpty()) {
        SetItemMarkFlag(list, item, set);
        return;
    }
    if (CChecklistSubItem *sub = SubItem(list, item, subItem)) {
        sub->SetFlag(MARKED, set);
        BumpChecklistGeneration();
    }
}

// Sub-items

int CDynamicChecklist::AddSubItem(int list, const QString &item, const QString &subItem, bool temporary)
{
    return AddSubItemAt(list, FindItem(list, item), subItem, temporary);
}

int CDynamicChecklist::AddSubItemAt(int list, int itemIndex, const QString &subItem, bool temporary)
{
    if (!IsValidList(list) || !m_lists[size_t(list)].IsValidIndex(itemIndex))
        return -1;
    CChecklistItem &item = m_lists[size_t(list)].At(itemIndex);
    if (item.SubItems().Find(subItem) >= 0)
        return -1;
    const int index = item.SubItems().Append(std::make_unique<CChecklistSubItem>(subItem, TemporaryFlag(temporary)));
    BumpChecklistGeneration();
    if (!temporary) {
        // A permanent sub-item makes its item permanent. Left temporary, the item would not be
        // saved and DropTemporaryEntries would remove it together with the new sub-item.
        item.SetFlag(TEMPORARY, false);
        NotifyChange(ChecklistChange::ADDED, list, true, false);
    }
    return index;
}

bool CDynamicChecklist::DeleteSubItem(int list, const QString &item, const QString &subItem)
{
    CChecklistItem *owner = Item(list, item);
    const int index = owner ? owner->SubItems().Find(subItem) : -1;
    if (index < 0)
        return false;
    const bool temporary = owner->SubItems().At(index).GetFlags() & TEMPORARY;
    owner->SubItems().RemoveAt(index);
    NotifyChange(ChecklistChange::DELETED, list, true, temporary);
    return true;
}

bool CDynamicChecklist::RenameSubItem(
    int list, const QString &item, const QString &oldName, const QString &newName, bool temporary, bool notify)
{
    CChecklistItem *owner = Item(list, item);
    const int index = owner ? owner->SubItems().Find(oldName) : -1;
    if (index < 0)
        return false;
    if (IsSubItemRenameClash(list, item, oldName, newName))
        return false;
    CChecklistSubItem &sub = owner->SubItems().At(index);
    const bool wasTemporary = sub.GetFlags() & TEMPORARY;
    sub.SetName(newName);
    sub.SetFlag(TEMPORARY, temporary);
    owner->SubItems().Invalidate();
    // Same rule as in AddSubItemAt: a permanent sub-item must not sit in a temporary item.
    if (!temporary)
        owner->SetFlag(TEMPORARY, false);
    if (!(wasTemporary && temporary))
        NotifyChange(ChecklistChange::CHANGED, list, notify, false);
    return true;
}

int CDynamicChecklist::MoveSubItem(int list, const QString &item, const QString &subItem, int step)
{
    CChecklistItem *owner = Item(list, item);
    const int index = owner ? owner->SubItems().Find(subItem) : -1;
    if (index < 0)
        return -1;
    const int target = index + step;
    if (!owner->SubItems().IsValidIndex(target))
        return index;
    const bool temporary = owner->SubItems().At(index).GetFlags() & TEMPORARY;
    owner->SubItems().Swap(index, target);
    NotifyChange(ChecklistChange::MOVED, list, true, temporary);
    return target;
}

int CDynamicChecklist::MoveSubItemUp(int list, const QString &item, const QString &subItem)
{
    return MoveSubItem(list, item, subItem, -1);
}

int CDynamicChecklist::MoveSubItemDown(int list, const QString &item, const QString &subItem)
{
    return MoveSubItem(list, item, subItem, 1);
}

void CDynamicChecklist::MoveSubItemPast(int list, const QString &item, const QString &subItem, const QString &neighbour)
{
    const int at = FindSubItem(list, item, subItem);
    const int other = FindSubItem(list, item, neighbour);
    if (at < 0 || other < 0)
        return;
    for (int step = 0; step < std::abs(other - at); ++step)
        MoveSubItem(list, item, subItem, other < at ? -1 : 1);
}

bool CDynamicChecklist::SetAttribute(
    CChecklistSubItem *subItem, int list, const QString &attribute, const QString &value)
{
    if (!subItem)
        return false;
    subItem->SetAttribute(attribute, value);
    // Counts as a permanent change even when the sub-item is temporary or the value is the same as
    // before.
    NotifyChange(ChecklistChange::CHANGED, list, true, false);
    return true;
}

bool CDynamicChecklist::SetSubItemAttribute(
    int list, const QString &item, const QString &subItem, const QString &attribute, const QString &value)
{
    return SetAttribute(SubItem(list, item, subItem), list, attribute, value);
}

bool CDynamicChecklist::SetSubItemAttributeAt(
    int list, const QString &item, int subItemIndex, const QString &attribute, const QString &value)
{
    CChecklistItem *owner = Item(list, item);
    if (!owner || !owner->SubItems().IsValidIndex(subItemIndex))
        return false;
    return SetAttribute(&owner->SubItems().At(subItemIndex), list, attribute, value);
}

// True means that the sub-item exists, whether or not it had the attribute.
bool CDynamicChecklist::RemoveSubItemAttribute(
    int list, const QString &item, const QString &subItem, const QString &attribute, bool notify)
{
    CChecklistSubItem *sub = SubItem(list, item, subItem);
    if (!sub)
        return false;
    sub->RemoveAttribute(attribute);
    NotifyChange(ChecklistChange::CHANGED, list, notify, false);
    return true;
}

bool CDynamicChecklist::GetSubItemAttribute(
    int list, const QString &item, const QString &subItem, const QString &attribute, QString &value) const
{
    const CChecklistItem *owner = Item(list, item);
    return GetSubItemAttributeAt(list, item, owner ? owner->SubItems().Find(subItem) : -1, attribute, value);
}

bool CDynamicChecklist::GetSubItemAttributeAt(
    int list, const QString &item, int subItemIndex, const QString &attribute, QString &value) const
{
    const CChecklistItem *owner = Item(list, item);
    if (!owner || !owner->SubItems().IsValidIndex(subItemIndex))
        return false;
    const std::optional<QString> found = owner->SubItems().At(subItemIndex).GetAttribute(attribute);
    // An absent attribute clears value, while a missing sub-item above leaves it as it was.
    if (!found) {
        value.clear();
        return false;
    }
    value = found->left(ATTRIBUTE_BUFFER - 1);
    return true;
}

// With the section name Tasks, the user Operator gets Operator\Tasks. SetMode can change the
// section name, and an item stored under the old one is then no longer found by this name.
QString CDynamicChecklist::UserTaskItemName(const QString &user) const
{
    return user + u'\\' + m_tasksSection;
}

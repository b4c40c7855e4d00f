/*
 * Keeps the checklist's lists in memory as entries with sub-entries, flags and attributes. The
 * public methods first resolve names to an entry or an index through shared case-insensitive
 * searches, then read or change what was found. A failed search ends in -1, false or no action.
 * Additions go to the end, so positions handed out earlier stay valid across them, and permanent
 * additions raise the change count while temporary ones do not.
 */
#include "core/services/MemoryChecklist.h"

using namespace Qt::Literals::StringLiterals;

namespace {

bool ValidList(int list)
{
    // Checked before m_lists is indexed, so an unknown list number behaves like a list without a
    // match.
    return list >= 0 && list < ChecklistLists::COUNT;
}

bool Matches(quint8 flags, int value, int mask)
{
    // Bits outside mask are ignored, and mask 0 accepts everything. With mask 2 and value 0, flags
    // 1 (temporary) pass while flags 3 (temporary and marked) do not.
    return (flags & mask) == (value & mask);
}

void FillFlags(quint8 flags, quint8 *temporary, quint8 *marked)
{
    if (temporary)
        *temporary = flags & ChecklistFlags::TEMPORARY ? 1 : 0;
    if (marked)
        *marked = flags & ChecklistFlags::MARKED ? 1 : 0;
}

} // namespace

// With this first name, the task group of a user Ann is called "Ann\Tasks".
CMemoryChecklist::CMemoryChecklist()
    : m_firstName(u"Tasks"_s)
{
}

// The result points into the list's own storage, so it must not be used after something is
// appended to that list.
const CMemoryChecklist::Item *CMemoryChecklist::Find(int list, const QString &name) const
{
    if (!ValidList(list))
        return nullptr;
    for (const Item &item : m_lists[list]) {
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}

CMemoryChecklist::Item *CMemoryChecklist::Find(int list, const QString &name)
{
    // Reuses the const search so that both overloads follow the same matching rule.
    return const_cast<Item *>(std::as_const(*this).Find(list, name));
}

int CMemoryChecklist::IndexOf(const QList<SubItem> &subItems, const QString &name)
{
    for (int i = 0; i < subItems.size(); ++i) {
        if (subItems[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int CMemoryChecklist::FindItem(int list, const QString &name) const
{
    const Item *item = Find(list, name);
    // Find returned an element of this same list, so the distance from its start is the position.
    return item ? int(item - m_lists[list].constData()) : -1;
}

int CMemoryChecklist::FindSubItem(int list, const QString &item, const QString &subItem) const
{
    const Item *entry = Find(list, item);
    return entry ? IndexOf(entry->subItems, subItem) : -1;
}

int CMemoryChecklist::AddItem(int list, const QString &name, bool temporary)
{
    // The duplicate test ignores case: after "Lathe", adding "lathe" is refused.
    if (!ValidList(list) || Find(list, name))
        return -1;
    m_lists[list].append({name, temporary ? ChecklistFlags::TEMPORARY : quint8(0), {}});
    if (!temporary)
        ++m_changeCount;
    return int(m_lists[list].size() - 1);
}

int CMemoryChecklist::AddSubItem(int list, const QString &item, const QString &subItem, bool temporary)
{
    Item *entry = Find(list, item);
    if (!entry || IndexOf(entry->subItems, subItem) >= 0)
        return -1;
    entry->subItems.append({subItem, temporary ? ChecklistFlags::TEMPORARY : quint8(0), {}});
    if (!temporary) {
        // Temporary entries are never saved, so the parent has to become permanent too or the new
        // sub-entry would be lost with it.
        entry->flags &= ~ChecklistFlags::TEMPORARY;
        ++m_changeCount;
    }
    return int(entry->subItems.size() - 1);
}

int CMemoryChecklist::CopyItem(int list, const QString &source, const QString &newName, bool temporary)
{
    const Item *entry = Find(list, source);
    if (!entry)
        return -1;
    // Copied by value before the append, which may move the storage entry points into.
    Item copy = *entry;
    copy.name = newName;
    // Only the temporary bit of the new entry is decided here; its deletion mark and the flags of
    // its sub-entries come over from the source.
    copy.flags =
        temporary ? quint8(copy.flags | ChecklistFlags::TEMPORARY) : quint8(copy.flags & ~ChecklistFlags::TEMPORARY);
    m_lists[list].append(copy);
    if (!temporary)
        ++m_changeCount;
    return int(m_lists[list].size() - 1);
}

int CMemoryChecklist::UpdateSubItem(
    int list, const QString &item, const QString &subItem, quint8 *temporary, quint8 *marked)
{
    const Item *entry = Find(list, item);
    const int position = entry ? IndexOf(entry->subItems, subItem) : -1;
    // When nothing is found the outputs keep what the caller put in them.
    if (position >= 0)
        FillFlags(entry->subItems[position].flags, temporary, marked);
    return position;
}

bool CMemoryChecklist::NextItemByMask(
    int list, int &position, QString &name, quint8 *temporary, int value, int mask, quint8 *marked) const
{
    if (!ValidList(list))
        return false;
    const QList<Item> &items = m_lists[list];
    // Starting from -1 the search begins at index 0, and each hit stores its index so that the
    // next call resumes behind it. The lower bound keeps a smaller start value from producing a
    // negative index.
    for (int i = std::max(position + 1, 0); i < items.size(); ++i) {
        if (Matches(items[i].flags, value, mask)) {
            position = i;
            name = items[i].name;
            FillFlags(items[i].flags, temporary, marked);
            return true;
        }
    }
    // Left past the last entry, so a further call on an unchanged list returns false again.
    position = int(items.size());
    return false;
}

bool CMemoryChecklist::GetNext(
    int list, int &position, const QString &item, QString &name, quint8 *temporary, int value, int mask, quint8 *marked)
    const
{
    const Item *entry = Find(list, item);
    // Unlike the end of the iteration below, a missing entry leaves position as it was.
    if (!entry)
        return false;
    for (int i = std::max(position + 1, 0); i < entry->subItems.size(); ++i) {
        if (Matches(entry->subItems[i].flags, value, mask)) {
            position = i;
            name = entry->subItems[i].name;
            FillFlags(entry->subItems[i].flags, temporary, marked);
            return true;
        }
    }
    position = int(entry->subItems.size());
    return false;
}

void CMemoryChecklist::SetMarkFlag(int list, const QString &item, const QString &subItem, bool set)
{
    Item *entry = Find(list, item);
    if (!entry)
        return;
    // Points at the entry's flags unless a sub-entry is named, so that one statement at the end
    // serves both; the temporary bit is preserved either way.
    quint8 *flags = &entry->flags;
    if (!subItem.isEmpty()) {
        const int position = IndexOf(entry->subItems, subItem);
        if (position < 0)
            return;
        flags = &entry->subItems[position].flags;
    }
    *flags = set ? quint8(*flags | ChecklistFlags::MARKED) : quint8(*flags & ~ChecklistFlags::MARKED);
}

bool CMemoryChecklist::GetSubItemAttribute(
    int list, const QString &item, const QString &subItem, const QString &name, QString &value) const
{
    const Item *entry = Find(list, item);
    const int index = entry ? IndexOf(entry->subItems, subItem) : -1;
    if (index < 0)
        return false;
    // value() yields an empty text for an attribute that was never set, and the call still
    // succeeds because the sub-entry exists.
    value = entry->subItems[index].attributes.value(name);
    return true;
}

bool CMemoryChecklist::SetSubItemAttributeAt(
    int list, const QString &item, int position, const QString &name, const QString &value)
{
    Item *entry = Find(list, item);
    // The range check also refuses the -1 of a failed FindSubItem, so its result can be passed on
    // directly.
    if (!entry || position < 0 || position >= entry->subItems.size())
        return false;
    // Replaces an earlier value of the same name.
    entry->subItems[position].attributes.insert(name, value);
    return true;
}

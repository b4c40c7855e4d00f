/*
 * Carries the checklist's deletion marks into the analysis file and back. CollectFromChecklist
 * turns the marks into records, Serialize stores or loads them, and ApplyToChecklist sets the
 * marks again. An empty sub-entry name means that the entry itself was deleted.
 */
#include "core/records/DeletedItem.h"

#include "core/records/ObjectVersions.h"
#include "core/services/ChecklistService.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveCollections.h"

IMPLEMENT_SERIAL(CDeletedItem, CExObject, 1 | VERSIONABLE_SCHEMA);

// The sub-entry comes before the entry, as in the archive; both are texts, so swapped arguments
// would compile unnoticed.
CDeletedItem::CDeletedItem(int list, const QString &subEntry, const QString &entry)
    : m_list(list)
    , m_entry(entry)
    , m_subEntry(subEntry)
{
}

void CDeletedItem::Serialize(CArchive &ar)
{
    int schema = -1;
    CObjectVersions::CheckSchema(ar, RUNTIME_CLASS(CDeletedItem), schema);
    if (!(ar.IsLoading() && GetObjectVersions().IsLegacyMode())) {
        ar.SerializeClass(RUNTIME_CLASS(CExObject));
        CExObject::Serialize(ar);
    }
    if (ar.IsStoring()) {
        ar << qint32(m_list) << m_subEntry << m_entry;
        return;
    }
    qint32 list = 0;
    ar >> list >> m_subEntry >> m_entry;
    m_list = list;
}

void CDeletedItemList::Serialize(CArchive &ar)
{
    SerializeObjectArray(ar, m_items);
}

void CDeletedItemList::CollectFromChecklist(const IDynamicChecklist &checklist)
{
    constexpr int marked = ChecklistFlags::MARKED;
    RemoveAll();
    for (int list = 0; list < ChecklistLists::COUNT; ++list) {
        QString entry;
        for (int position = -1; checklist.NextItemByMask(list, position, entry, nullptr, marked, marked, nullptr);)
            Add(std::make_unique<CDeletedItem>(list, QString(), entry));
        // The two flag arguments are the wanted value and the mask, so 0 under the same mask walks
        // the unmarked entries. A marked entry thus yields one record, whatever marks its
        // sub-entries carry.
        for (int position = -1; checklist.NextItemByMask(list, position, entry, nullptr, 0, marked, nullptr);) {
            QString subEntry;
            for (int sub = -1; checklist.GetNext(list, sub, entry, subEntry, nullptr, marked, marked, nullptr);)
                Add(std::make_unique<CDeletedItem>(list, subEntry, entry));
        }
    }
}

// Only sets marks: those the checklist already has stay, and the records add to them.
void CDeletedItemList::ApplyToChecklist(IDynamicChecklist &checklist) const
{
    for (const auto &item : m_items) {
        // The list number comes from the file: one the checklist does not have marks nothing.
        if (item->GetList() >= 0 && item->GetList() < ChecklistLists::COUNT)
            checklist.SetMarkFlag(item->GetList(), item->GetEntry(), item->GetSubEntry(), true);
    }
}

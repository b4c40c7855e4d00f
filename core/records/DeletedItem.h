#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "core/records/ExObject.h"

class CArchive;
class IDynamicChecklist;

// A dynamic-checklist entry that the analyst deleted while working on the analysis. The deletions
// travel with the analysis file: the document builds the records from the checklist's deletion marks
// when it saves, and sets the marks again from them after it loads.
class CDeletedItem : public CExObject
{
    DECLARE_SERIAL(CDeletedItem)

public:
    CDeletedItem() = default;
    CDeletedItem(int list, const QString &subEntry, const QString &entry);

    // The bag behind its class record, the list number, the sub-entry name, then the entry name.
    void Serialize(CArchive &ar) override;

    int GetList() const { return m_list; }
    // The top-level entry of the list; always set.
    const QString &GetEntry() const { return m_entry; }
    // The deleted sub-entry of that entry; empty when the entry itself was deleted.
    const QString &GetSubEntry() const { return m_subEntry; }

private:
    int m_list = 0;
    QString m_entry;
    QString m_subEntry;
};

// The document's list of deleted checklist entries; owns its records.
class CDeletedItemList
{
public:
    int GetCount() const { return int(m_items.size()); }
    const CDeletedItem &GetAt(int i) const { return *m_items[size_t(i)]; }
    void Add(std::unique_ptr<CDeletedItem> item) { m_items.push_back(std::move(item)); }
    void RemoveAll() { m_items.clear(); }

    // An object list: a count, then one reference per record.
    void Serialize(CArchive &ar);

    // Replaces the records with the checklist's deletion marks, list by list: first the marked
    // entries, then the marked sub-entries of the entries that are not marked themselves.
    void CollectFromChecklist(const IDynamicChecklist &checklist);
    // Marks every recorded entry or sub-entry as deleted in the checklist.
    void ApplyToChecklist(IDynamicChecklist &checklist) const;

private:
    std::vector<std::unique_ptr<CDeletedItem>> m_items;
};

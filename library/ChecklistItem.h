#pragma once

#include <QString>
#include <QtGlobal>

#include "library/ChecklistSubItem.h"
#include "library/NamedEntries.h"

// One entry of a checklist list (a hazard category, a user's task group, the unnamed holder of the
// users...) with its flag bits and its ordered sub-items. Copying an item copies its sub-items.
class CChecklistItem
{
public:
    explicit CChecklistItem(const QString &name, quint8 flags = 0);
    virtual ~CChecklistItem() = default;
    CChecklistItem(const CChecklistItem &) = default;
    CChecklistItem &operator=(const CChecklistItem &) = default;

    const QString &GetName() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    quint8 GetFlags() const { return m_flags; }
    void SetFlags(quint8 flags) { m_flags = flags; }
    void SetFlag(quint8 bit, bool set);

    CNamedEntries<CChecklistSubItem> &SubItems() { return m_subItems; }
    const CNamedEntries<CChecklistSubItem> &SubItems() const { return m_subItems; }

private:
    QString m_name;
    quint8 m_flags = 0;
    CNamedEntries<CChecklistSubItem> m_subItems;
};

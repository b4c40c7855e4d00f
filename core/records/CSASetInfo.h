#pragma once

#include <QString>

#include "core/records/CSAMemberList.h"
#include "core/records/ExObject.h"

class CArchive;

// A group of control systems that together serve as one risk reduction measure. A hazard assigned to
// the group holds a copy of every member.
class CCSASetInfo : public CExObject
{
    DECLARE_SERIAL(CCSASetInfo)

public:
    // A group on its own has this id; groups in a list take ids above it.
    static constexpr qint32 FIRST_GROUP_ID = 1000;

    // Takes the source's name and adds each of its members not already in this group.
    void CopyFrom(const CCSASetInfo &source);
    // Ids (when asked), names exactly, and the same members in the same order.
    bool IsEqual(const CCSASetInfo &other, bool compareId) const;

    // The bag, id, name and (from schema 2) the member ids.
    void Serialize(CArchive &ar) override;

    qint32 GetId() const { return m_id; }
    void SetId(qint32 id) { m_id = id; }
    const QString &GetName() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    CCSAMemberList &GetMembers() { return m_members; }
    const CCSAMemberList &GetMembers() const { return m_members; }

private:
    qint32 m_id = FIRST_GROUP_ID;
    QString m_name;
    CCSAMemberList m_members;
};

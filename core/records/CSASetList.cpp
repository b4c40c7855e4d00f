/*
 * Owns the groups of an analysis and hands out their ids and default names. AddNew picks an id and
 * a name against the current list, fills the group and passes it to Append. Returned pointers stay
 * valid while the list grows, since the vector moves only the owning pointers.
 */
#include "core/records/CSASetList.h"

#include "core/records/CSAInfo.h"
#include "core/records/IdKeyedArray.h"
#include "platform/archive/ArchiveCollections.h"

using namespace Qt::Literals::StringLiterals;

qint32 CCSASetList::NextId() const
{
    // 99999 stays free: the lists that offer control systems and groups together use it for
    // "Not Applicable".
    return NextObjectId(m_groups, CCSASetInfo::FIRST_GROUP_ID, CCSAInfo::NOT_APPLICABLE_ID);
}

QString CCSASetList::MakeUniqueName() const
{
    // With two groups the first try is CSGroup-03, then CSGroup-04 if a group already has that
    // name.
    for (int number = GetSize() + 1;; ++number) {
        const QString name = u"CSGroup-%1"_s.arg(number, 2, 10, QChar(u'0'));
        if (!ContainsObjectName(m_groups, name))
            return name;
    }
}

CCSASetInfo *CCSASetList::AddNew(const CCSASetInfo *source)
{
    auto group = std::make_unique<CCSASetInfo>();
    group->SetId(NextId());
    group->SetName(MakeUniqueName());
    if (source)
        group->CopyFrom(*source);
    return Append(std::move(group));
}

CCSASetInfo *CCSASetList::AddNamed(const QString &name)
{
    CCSASetInfo *group = AddNew(nullptr);
    group->SetName(name);
    return group;
}

CCSASetInfo *CCSASetList::Append(std::unique_ptr<CCSASetInfo> group)
{
    // Checked before the push: once in the list, the group would collide with its own id.
    if (group->GetId() == 0 || ContainsObjectId(m_groups, group->GetId()))
        group->SetId(NextId());
    m_groups.push_back(std::move(group));
    return m_groups.back().get();
}

CCSASetInfo *CCSASetList::FindById(qint32 id) const
{
    return FindObjectById(m_groups, id);
}

void CCSASetList::Serialize(CArchive &ar)
{
    SerializeObjectArray(ar, m_groups);
}

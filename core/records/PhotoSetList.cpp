#include "core/records/PhotoSetList.h"

#include "core/records/IdKeyedArray.h"
#include "platform/archive/ArchiveCollections.h"

using namespace Qt::Literals::StringLiterals;

qint32 CPhotoSetList::NextFreeId() const
{
    return NextObjectId(m_sets, 0, 0);
}

bool CPhotoSetList::NameExists(const QString &name) const
{
    return ContainsObjectName(m_sets, name);
}

qint32 CPhotoSetList::FindIdByName(const QString &name) const
{
    return GetIdByName(m_sets, name);
}

CPhotoSetInfo *CPhotoSetList::FindObjectById(qint32 id) const
{
    return ::FindObjectById(m_sets, id);
}

bool CPhotoSetList::ContainsObjectId(qint32 id) const
{
    return ::ContainsObjectId(m_sets, id);
}

CPhotoSetInfo *CPhotoSetList::AddNew(const CPhotoSetInfo *source)
{
    auto set = std::make_unique<CPhotoSetInfo>();
    set->SetId(NextFreeId());
    for (int number = GetSize() + 1;; ++number) {
        const QString name = u"PhotoSet-%1"_s.arg(number, 2, 10, QChar(u'0'));
        if (!NameExists(name)) {
            set->SetName(name);
            break;
        }
    }
    if (source)
        set->Copy(*source);
    return Append(std::move(set));
}

CPhotoSetInfo *CPhotoSetList::Append(std::unique_ptr<CPhotoSetInfo> set)
{
    if (set->GetId() == 0 || ContainsObjectId(set->GetId()))
        set->SetId(NextFreeId());
    m_sets.push_back(std::move(set));
    return m_sets.back().get();
}

bool CPhotoSetList::RemoveAndDeleteObject(const CPhotoSetInfo *set)
{
    return ::RemoveAndDeleteObject(m_sets, set);
}

int CPhotoSetList::GetPhotoCount() const
{
    int count = 0;
    for (const auto &set : m_sets)
        count += int(set->GetPhotoIds().size());
    return count;
}

void CPhotoSetList::Serialize(CArchive &ar)
{
    SerializeObjectArray(ar, m_sets);
}

CPhotoSetSummary CPhotoSetSummary::Take(const CPhotoSetList &list)
{
    CPhotoSetSummary summary;
    for (const auto &set : list.Sets()) {
        summary.ids << set->GetId();
        summary.names << set->GetName();
        summary.descriptions << set->GetDescription();
    }
    return summary;
}

/*
 * Owns the photo sets of an analysis and gives each new one an id and a default name. New sets go
 * through AddNamed or Append at the end of the vector, and look-ups scan it from helpers shared
 * with other id-keyed arrays. Each scan for an id or name adds to one process-wide counter, which
 * shows when bulk adding walks the list too often.
 */
#include "core/records/PhotoSetList.h"

#include <atomic>

#include "core/records/IdKeyedArray.h"
#include "platform/archive/ArchiveCollections.h"

using namespace Qt::Literals::StringLiterals;

namespace {

std::atomic<qint64> walkCount = 0;

} // namespace

qint64 CPhotoSetList::WalkCount()
{
    return walkCount;
}

qint32 CPhotoSetList::NextFreeId() const
{
    ++walkCount;
    return NextObjectId(m_sets, 0, 0);
}

bool CPhotoSetList::NameExists(const QString &name) const
{
    ++walkCount;
    return ContainsObjectName(m_sets, name);
}

qint32 CPhotoSetList::FindIdByName(const QString &name) const
{
    ++walkCount;
    return GetIdByName(m_sets, name);
}

CPhotoSetInfo *CPhotoSetList::FindObjectById(qint32 id) const
{
    ++walkCount;
    // The leading :: is needed: the member of the same name would otherwise hide the free
    // function.
    return ::FindObjectById(m_sets, id);
}

bool CPhotoSetList::ContainsObjectId(qint32 id) const
{
    ++walkCount;
    return ::ContainsObjectId(m_sets, id);
}

CPhotoSetInfo *CPhotoSetList::AddNew(const CPhotoSetInfo *source)
{
    CPhotoSetInfo *set = AddNamed(NextFreeId(), [this](const QString &name) { return NameExists(name); });
    // Replaces the generated name too, so the new set may share its name with the source.
    if (source)
        set->Copy(*source);
    return set;
}

CPhotoSetInfo *CPhotoSetList::AddNamed(qint32 id, const std::function<bool(const QString &)> &nameTaken)
{
    auto set = std::make_unique<CPhotoSetInfo>();
    set->SetId(id);
    // With 3 sets the first try is "PhotoSet-04", then "PhotoSet-05" if that is taken; from 100 on
    // the number simply grows to three digits.
    for (int number = GetSize() + 1;; ++number) {
        const QString name = u"PhotoSet-%1"_s.arg(number, 2, 10, QChar(u'0'));
        if (!nameTaken(name)) {
            set->SetName(name);
            break;
        }
    }
    m_sets.push_back(std::move(set));
    // The sets live on the heap, so this pointer stays valid when the vector grows, until the set
    // is removed.
    return m_sets.back().get();
}

CPhotoSetInfo *CPhotoSetList::Append(std::unique_ptr<CPhotoSetInfo> set)
{
    // The set must not be null. An id that is free and not 0 is kept.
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
    // A number listed in two sets counts twice.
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
    // The four lists are filled in step, so one index means the same set in each, and reordering
    // the sets makes two summaries differ.
    for (const auto &set : list.Sets()) {
        summary.ids << set->GetId();
        summary.names << set->GetName();
        summary.descriptions << set->GetDescription();
        const auto &photos = set->GetPhotoIds();
        summary.photos.emplace_back(photos.begin(), photos.end());
    }
    return summary;
}

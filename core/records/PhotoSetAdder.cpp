#include "core/records/PhotoSetAdder.h"

#include <algorithm>
#include <limits>

#include "core/records/PhotoSetList.h"

CPhotoSetAdder::CPhotoSetAdder(CPhotoSetList &list)
    : m_list(list)
{
    for (const auto &set : list.Sets()) {
        m_largestId = std::max(m_largestId, set->GetId());
        m_names.insert(set->GetName().toCaseFolded());
    }
}

CPhotoSetInfo *CPhotoSetAdder::AddNew()
{
    // The next id is one above the largest; when that is the largest there is, the list looks for the
    // lowest free one, as it does for AddNew.
    const qint32 id =
        m_largestId < std::numeric_limits<qint32>::max() ? m_largestId + 1 : m_list.NextFreeId();
    CPhotoSetInfo *set =
        m_list.AddNamed(id, [this](const QString &name) { return m_names.contains(name.toCaseFolded()); });
    m_largestId = std::max(m_largestId, id);
    m_names.insert(set->GetName().toCaseFolded());
    return set;
}

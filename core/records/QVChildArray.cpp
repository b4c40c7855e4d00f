/*
 * Owns an item's children and translates between the order they are stored in and the order they
 * are shown in. The map is spread over the children: the one stored at p has in m_index the place
 * where it is shown, while the one stored at k has in m_positionMap the stored place of whichever
 * child is shown at k. With auto-index on, both fields equal the child's own position. Sorting and
 * loading return to that state.
 */
#include "core/records/QVChildArray.h"

#include <algorithm>
#include <numeric>

#include "core/records/QVInfo.h"
#include "platform/archive/ArchiveCollections.h"

CQVChildArray::CQVChildArray() = default;

CQVChildArray::~CQVChildArray()
{
    DeleteAll();
}

CQVInfo *CQVChildArray::GetAtPhysical(int p) const
{
    return p >= 0 && p < GetSize() ? m_items[size_t(p)].get() : nullptr;
}

CQVInfo *CQVChildArray::GetAt(int k) const
{
    if (m_autoIndex)
        return GetAtPhysical(k);
    const CQVInfo *atK = GetAtPhysical(k);
    return atK ? GetAtPhysical(atK->m_positionMap) : nullptr;
}

int CQVChildArray::FindLogical(const CQVInfo *child) const
{
    for (int k = 0; k < GetSize(); ++k) {
        if (GetAt(k) == child)
            return k;
    }
    return -1;
}

int CQVChildArray::Append(std::unique_ptr<CQVInfo> child)
{
    const int position = GetSize();
    child->m_index = position;
    child->m_positionMap = position;
    m_items.push_back(std::move(child));
    return position;
}

// Example with A, B, C shown as C, A, B: m_index is 1, 2, 0 and the map 2, 0, 1. Removing k = 1
// takes A from slot 0 and leaves B, C with m_index 1, 0 and the map 1, 0.
std::unique_ptr<CQVInfo> CQVChildArray::RemoveAt(int k)
{
    const CQVInfo *atK = GetAtPhysical(k);
    if (!atK)
        return nullptr;
    const int p = m_autoIndex ? k : atK->m_positionMap;
    if (p < 0 || p >= GetSize())
        return nullptr;
    std::unique_ptr<CQVInfo> removed = std::move(m_items[size_t(p)]);
    m_items.erase(m_items.begin() + p);
    if (m_autoIndex) {
        Reindex();
        return removed;
    }
    // The later siblings move up one place in the displayed order; the map follows them.
    for (const auto &item : m_items) {
        if (item->m_index > k)
            --item->m_index;
    }
    // The erase moved the slots that carry the map entries, so the map is rebuilt from m_index.
    for (int i = 0; i < GetSize(); ++i) {
        if (CQVInfo *shownThere = GetAtPhysical(m_items[size_t(i)]->m_index))
            shownThere->m_positionMap = i;
    }
    return removed;
}

void CQVChildArray::DeleteAll()
{
    // First to last, as the items were created; each child's destructor deletes its own subtree.
    for (auto &item : m_items)
        item.reset();
    m_items.clear();
    m_autoIndex = true;
}

void CQVChildArray::Serialize(CArchive &ar)
{
    SerializeObjectArray(ar, m_items);
    if (ar.IsLoading()) {
        m_autoIndex = true;
        Reindex();
    }
}

// The two halves of one pair go to different children, so the displayed order is complete only
// after a call for each child.
void CQVChildArray::SetIndexMap(int p, int k)
{
    m_autoIndex = false;
    if (CQVInfo *atP = GetAtPhysical(p))
        atP->m_index = k;
    if (CQVInfo *atK = GetAtPhysical(k))
        atK->m_positionMap = p;
}

void CQVChildArray::SetAutoIndex(bool on)
{
    if (on == m_autoIndex)
        return;
    m_autoIndex = on;
    if (on)
        Reindex();
}

void CQVChildArray::StableSortByKeys(const std::vector<int> &keys)
{
    std::vector<int> order(m_items.size());
    std::iota(order.begin(), order.end(), 0);
    // For keys 5, 2, 5 the order becomes 1, 0, 2: equal keys keep their stored order.
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
    std::vector<std::unique_ptr<CQVInfo>> sorted;
    sorted.reserve(m_items.size());
    for (int p : order)
        sorted.push_back(std::move(m_items[size_t(p)]));
    m_items = std::move(sorted);
    m_autoIndex = true;
    Reindex();
}

void CQVChildArray::Reindex()
{
    for (int i = 0; i < GetSize(); ++i) {
        m_items[size_t(i)]->m_index = i;
        m_items[size_t(i)]->m_positionMap = i;
    }
}

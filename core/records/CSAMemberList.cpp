/*
 * Keeps ids and their values in two arrays that share one index, so each change of length is made
 * to both in the same method.
 */
#include "core/records/CSAMemberList.h"

#include <algorithm>

#include "platform/archive/Archive.h"

qsizetype CCSAMemberList::Insert(quint32 id, quint32 value)
{
    // A linear search: ids loaded from a file need not be in order, and the first greater id is what
    // decides even then.
    const auto position = std::find_if(m_ids.cbegin(), m_ids.cend(), [id](quint32 member) { return member > id; });
    // With ids 2, 5, 9 a new 5 gets index 2, behind its equal.
    const qsizetype index = position - m_ids.cbegin();
    m_ids.insert(index, id);
    m_values.insert(index, value);
    return index;
}

void CCSAMemberList::RemoveAt(qsizetype index, qsizetype count)
{
    Q_ASSERT(index >= 0 && count >= 0 && index + count <= m_ids.size());
    index = std::clamp<qsizetype>(index, 0, m_ids.size());
    // Clamped after index, which limits it: where assertions are off, 4 entries with index 3 and
    // count 5 lose one.
    count = std::clamp<qsizetype>(count, 0, m_ids.size() - index);
    m_ids.remove(index, count);
    m_values.remove(index, count);
}

void CCSAMemberList::SetSize(qsizetype size)
{
    size = std::max<qsizetype>(size, 0);
    m_ids.resize(size);
    m_values.resize(size);
}

void CCSAMemberList::FreeExtra()
{
    m_ids.squeeze();
    m_values.squeeze();
}

void CCSAMemberList::RemoveAll()
{
    m_ids.clear();
    m_values.clear();
}

void CCSAMemberList::Serialize(CArchive &ar)
{
    // The ids go first because their loaded count sizes the values.
    m_ids.Serialize(ar);
    if (ar.IsLoading())
        m_values.fill(0, m_ids.size());
}

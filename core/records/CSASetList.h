#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "core/records/CSASetInfo.h"

class CArchive;

// The control-system groups of an analysis. Owns its records.
class CCSASetList
{
public:
    using Array = std::vector<std::unique_ptr<CCSASetInfo>>;

    CCSASetList() = default;
    CCSASetList(const CCSASetList &) = delete;
    CCSASetList &operator=(const CCSASetList &) = delete;

    // 1 + the larger of 1000 and the largest group id.
    qint32 NextId() const;
    // The first "CSGroup-%02d" no group uses (without regard to case), numbers from the size + 1 up.
    QString MakeUniqueName() const;
    // A group with the next id and a unique name, then CopyFrom the source when given; appended.
    CCSASetInfo *AddNew(const CCSASetInfo *source);
    CCSASetInfo *AddNamed(const QString &name);
    // Gives the group the next id when its id is 0 or already used, then appends it.
    CCSASetInfo *Append(std::unique_ptr<CCSASetInfo> group);
    CCSASetInfo *FindById(qint32 id) const;
    void RemoveAll() { m_groups.clear(); }

    int GetSize() const { return int(m_groups.size()); }
    CCSASetInfo *GetAt(int index) const { return m_groups[size_t(index)].get(); }
    const Array &Groups() const { return m_groups; }
    Array &Groups() { return m_groups; }

    // An object array: a count, then one reference per group.
    void Serialize(CArchive &ar);

private:
    Array m_groups;
};

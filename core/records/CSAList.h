#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "core/records/CSAInfo.h"

class CArchive;
struct CSAInitialRiskRecord;

// The control systems of an analysis (with its "Not Applicable" entry), or the copies a hazard holds
// of the control systems assigned to it. Owns its records.
class CCSAList
{
public:
    using Array = std::vector<std::unique_ptr<CCSAInfo>>;

    CCSAList() = default;
    CCSAList(const CCSAList &) = delete;
    CCSAList &operator=(const CCSAList &) = delete;

    // Creates the "Not Applicable" record (id 99999) and appends it.
    CCSAInfo *AddNotApplicable();
    // 1 + the largest id other than 99999; 1 for a list without others.
    qint32 NextId() const;
    // Gives the record the next id when its id is 0 or already used, then appends it.
    CCSAInfo *Append(std::unique_ptr<CCSAInfo> record);
    // A record with the next id and the first free name "CS-%02d" (numbers from the list's size up),
    // filled from the older record when one is given; appended.
    CCSAInfo *AddNew(const CSAInitialRiskRecord *record);
    // A copy of source with the next id (newId) or the source's id; appended.
    CCSAInfo *AddCopy(const CCSAInfo &source, bool newId);
    CCSAInfo *FindByName(const QString &name) const;
    CCSAInfo *FindById(qint32 id) const;
    // Removes and deletes the record with that id, if any.
    void RemoveById(qint32 id);
    void RemoveAll() { m_records.clear(); }

    int GetSize() const { return int(m_records.size()); }
    CCSAInfo *GetAt(int index) const { return m_records[size_t(index)].get(); }
    const Array &Records() const { return m_records; }
    Array &Records() { return m_records; }

    // An object array: a count, then one reference per record.
    void Serialize(CArchive &ar);

private:
    Array m_records;
};

/*
 * Keeps control systems in an owning array and hands out plain pointers to them. Growth moves only
 * the owning pointers, so a handed-out one stays valid until its record is removed. New records
 * and copies go through Append, which settles the id; the "Not Applicable" entry is pushed
 * directly, without a test for an existing one.
 */
#include "core/records/CSAList.h"

#include "core/records/IdKeyedArray.h"
#include "platform/archive/ArchiveCollections.h"

using namespace Qt::Literals::StringLiterals;

CCSAInfo *CCSAList::AddNotApplicable()
{
    auto record = std::make_unique<CCSAInfo>();
    record->SetId(CCSAInfo::NOT_APPLICABLE_ID);
    record->SetName(CCSAInfo::NotApplicableName());
    m_records.push_back(std::move(record));
    return m_records.back().get();
}

qint32 CCSAList::NextId() const
{
    return NextObjectId(m_records, 0, CCSAInfo::NOT_APPLICABLE_ID);
}

CCSAInfo *CCSAList::Append(std::unique_ptr<CCSAInfo> record)
{
    if (record->GetId() == 0 || ContainsObjectId(m_records, record->GetId()))
        record->SetId(NextId());
    m_records.push_back(std::move(record));
    return m_records.back().get();
}

CCSAInfo *CCSAList::AddNew(const CSAInitialRiskRecord *record)
{
    auto created = std::make_unique<CCSAInfo>();
    created->SetId(NextId());
    QString name;
    // A list of three tries CS-03, then CS-04 if that is taken; an empty list starts at CS-00.
    for (int number = GetSize();; ++number) {
        name = u"CS-%1"_s.arg(number, 2, 10, QChar(u'0'));
        if (!ContainsObjectName(m_records, name))
            break;
    }
    created->SetName(name);
    if (record)
        created->InitFromInitialRisk(*record);
    return Append(std::move(created));
}

CCSAInfo *CCSAList::AddCopy(const CCSAInfo &source, bool newId)
{
    auto copy = std::make_unique<CCSAInfo>();
    // Append still replaces a kept id that is already in this list, so a second copy of one record
    // gets a new id.
    copy->SetId(newId ? NextId() : source.GetId());
    copy->Copy(source);
    return Append(std::move(copy));
}

CCSAInfo *CCSAList::FindByName(const QString &name) const
{
    return FindObjectById(m_records, GetIdByName(m_records, name));
}

CCSAInfo *CCSAList::FindById(qint32 id) const
{
    return FindObjectById(m_records, id);
}

void CCSAList::RemoveById(qint32 id)
{
    if (const CCSAInfo *record = FindById(id))
        RemoveAndDeleteObject(m_records, record);
}

void CCSAList::Serialize(CArchive &ar)
{
    SerializeObjectArray(ar, m_records);
}

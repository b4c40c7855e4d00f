/*
 * Copies, compares and archives a group, whose state is an id, a name and an ordered list of
 * member ids; the control systems themselves are referred to only by id. One method both stores
 * and loads, so its two halves must keep the same field order.
 */
#include "core/records/CSASetInfo.h"

#include "core/records/ObjectVersions.h"
#include "core/util/ArrayHelpers.h"
#include "platform/archive/Archive.h"

IMPLEMENT_SERIAL(CCSASetInfo, CExObject, 2 | VERSIONABLE_SCHEMA);

void CCSASetInfo::CopyFrom(const CCSASetInfo &source)
{
    m_name = source.m_name;
    // A member listed twice would give a hazard two copies of one control system.
    for (qsizetype i = 0; i < source.m_members.GetSize(); ++i) {
        const quint32 id = source.m_members.GetAt(i);
        if (FindValueInArray(m_members.GetIds(), id) < 0)
            m_members.Add(id);
    }
}

bool CCSASetInfo::IsEqual(const CCSASetInfo &other, bool compareId) const
{
    return (!compareId || m_id == other.m_id) && m_name == other.m_name
        && m_members.GetIds() == other.m_members.GetIds();
}

void CCSASetInfo::Serialize(CArchive &ar)
{
    int schema = -1;
    CObjectVersions::CheckSchema(ar, RUNTIME_CLASS(CCSASetInfo), schema);
    if (!(ar.IsLoading() && GetObjectVersions().IsLegacyMode())) {
        ar.SerializeClass(RUNTIME_CLASS(CExObject));
        CExObject::Serialize(ar);
    }
    if (ar.IsStoring()) {
        ar << m_id << m_name;
        m_members.Serialize(ar);
        return;
    }
    ar >> m_id >> m_name;
    m_members.RemoveAll();
    // Records of schema 0 and 1 end after the name: reading a list there would consume bytes that
    // belong to what follows, so the group stays empty.
    if (schema >= 2)
        m_members.Serialize(ar);
}

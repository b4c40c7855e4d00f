/*
 * Holds one photo set's id, texts and photo numbers, and reads or writes them in a fixed order.
 * Copy transfers the contents without the id, so a list's set and the copy a hazard embeds are
 * tied together by setting the id separately.
 */
#include "core/records/PhotoSetInfo.h"

#include "core/records/ObjectVersions.h"
#include "core/services/StringTable.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveCollections.h"

using namespace Qt::Literals::StringLiterals;

IMPLEMENT_SERIAL(CPhotoSetInfo, CExObject, 1 | VERSIONABLE_SCHEMA);

QString CPhotoSetInfo::GetCaption() const
{
    if (m_id == 0)
        return {};
    const qsizetype count = m_photoIds.size();
    // One photo gives "Name (1 photo)"; 0 or 2 give "photos".
    return FillPrintfFields(u"%s (%d photo%s)"_s, {m_name, QString::number(count), count == 1 ? QString() : u"s"_s});
}

bool CPhotoSetInfo::IsEqual(const CPhotoSetInfo &other, bool compareId) const
{
    return (!compareId || m_id == other.m_id) && m_name == other.m_name && m_description == other.m_description
        && m_photoIds == other.m_photoIds;
}

void CPhotoSetInfo::Copy(const CPhotoSetInfo &other)
{
    m_name = other.m_name;
    m_description = other.m_description;
    m_photoIds = other.m_photoIds;
}

void CPhotoSetInfo::Clear()
{
    m_id = 0;
    m_name.clear();
    m_description.clear();
    m_photoIds.clear();
}

void CPhotoSetInfo::Serialize(CArchive &ar)
{
    int schema = -1;
    CObjectVersions::CheckSchema(ar, RUNTIME_CLASS(CPhotoSetInfo), schema);
    // Legacy files hold no base part here, so reading one would consume the bytes of the id and
    // shift everything after it. Storing writes it in either mode.
    if (!(ar.IsLoading() && GetObjectVersions().IsLegacyMode())) {
        ar.SerializeClass(RUNTIME_CLASS(CExObject));
        CExObject::Serialize(ar);
    }
    if (ar.IsStoring())
        ar << m_id << m_name << m_description;
    else
        ar >> m_id >> m_name >> m_description;
    SerializeDWordArray(ar, m_photoIds);
}

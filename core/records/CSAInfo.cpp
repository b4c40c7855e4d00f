/*
 * Copies, compares and archives one control system. Results achieved, source and status travel in
 * the attribute bag of the base class, the other values as plain stream fields, so a load reads
 * the bag first and takes those three from it at the end. A new field has to be added to the copy,
 * the comparison and both directions of the archive.
 */
#include "core/records/CSAInfo.h"

#include "core/records/CSAInitialRiskRecord.h"
#include "core/records/CSAMethodType.h"
#include "core/records/ObjectVersions.h"
#include "core/services/StringTable.h"
#include "platform/archive/Archive.h"

using namespace Qt::Literals::StringLiterals;

IMPLEMENT_SERIAL(CCSAInfo, CExObject, 5 | VERSIONABLE_SCHEMA);

namespace {

const QString kResultsAchieved = u"CCSAInfoResultsAchieved"_s;
const QString kSource = u"CCSAInfoSource"_s;
const QString kStatus = u"CCSAInfoStatus"_s;

} // namespace

QString CCSAInfo::NotApplicableName()
{
    return u"Not Applicable"_s;
}

void CCSAInfo::Copy(const CCSAInfo &source)
{
    m_name = source.m_name;
    m_description = source.m_description;
    m_comments = source.m_comments;
    m_person = source.m_person;
    m_alternativeMethod = source.m_alternativeMethod;
    m_factor1 = source.m_factor1;
    m_factor2 = source.m_factor2;
    m_factor3 = source.m_factor3;
    m_factor4 = source.m_factor4;
    m_resultsAchieved = source.m_resultsAchieved;
    m_source = source.m_source;
    m_status = source.m_status;
    m_methodType = source.m_methodType;
}

bool CCSAInfo::IsEqual(const CCSAInfo &other, bool compareId) const
{
    return (!compareId || m_id == other.m_id) && m_name == other.m_name && m_description == other.m_description
        && m_comments == other.m_comments && m_person == other.m_person
        && m_alternativeMethod == other.m_alternativeMethod && m_factor1 == other.m_factor1
        && m_factor2 == other.m_factor2 && m_factor3 == other.m_factor3 && m_factor4 == other.m_factor4
        && m_resultsAchieved == other.m_resultsAchieved && m_source == other.m_source && m_status == other.m_status
        && m_methodType == other.m_methodType;
}

QString CCSAInfo::GetStatusColorName(int status) const
{
    static const QString names[] = {u"Red"_s, u"Yellow"_s, u"Green"_s, u"White"_s};
    // Asking for -1 on a record whose own status is 2 gives "Green"; if its own is -1 too, the
    // range test yields an empty string.
    if (status < 0)
        status = m_status;
    return status >= 0 && status < int(std::size(names)) ? names[status] : QString();
}

void CCSAInfo::InitFromInitialRisk(const CSAInitialRiskRecord &record)
{
    // The names end up as "(Operator, Loading, Crushing : Press)", so they stay readable even when
    // no hazard matches them.
    m_description = FillPrintfFields(u"Migrated from quillestra 6 (%s, %s, %s : %s)"_s,
        {record.user, record.task, record.hazardCategory, record.hazard});
    m_comments = record.comments;
    m_person = record.person;
    m_factor1 = record.factor1;
    m_factor2 = record.factor2;
    m_factor3 = record.factor3;
    // The older record has no fourth factor. The method type is not set here; the conversion does
    // that afterwards.
    m_factor4 = -1;
}

void CCSAInfo::Serialize(CArchive &ar)
{
    int schema = -1;
    CObjectVersions::CheckSchema(ar, RUNTIME_CLASS(CCSAInfo), schema);
    if (ar.IsStoring()) {
        // Put into the bag before the base class writes it, or the file would carry values of an
        // earlier save.
        SetString(kResultsAchieved, m_resultsAchieved);
        SetString(kSource, m_source);
        SetInt(kStatus, m_status);
        ar.SerializeClass(RUNTIME_CLASS(CExObject));
        CExObject::Serialize(ar);
        ar << m_id << m_name << m_description << m_comments << m_person;
        ar << m_factor1 << m_factor2 << m_factor3 << m_factor4 << m_methodType << m_alternativeMethod;
        return;
    }

    // Legacy streams hold no bag here; reading one would consume the id and the texts that follow.
    if (!GetObjectVersions().IsLegacyMode()) {
        ar.SerializeClass(RUNTIME_CLASS(CExObject));
        CExObject::Serialize(ar);
    }
    ar >> m_id >> m_name >> m_description >> m_comments >> m_person >> m_factor1 >> m_factor2 >> m_factor3;
    // Fields of later schemas take their defaults in records stored before them.
    m_factor4 = -1;
    m_methodType = 0;
    m_alternativeMethod = 0;
    // The gates follow the stream order: a schema 3 record supplies factor 4 and the method, while
    // the alternative method stays 0.
    if (schema >= 2)
        ar >> m_factor4 >> m_methodType;
    if (schema >= 4)
        ar >> m_alternativeMethod;
    // Level indexes count within their own method, so method 4 with factors 2, 1, 0 becomes method
    // 0 with every factor -1.
    if (m_methodType == CSAMethodType::WITHDRAWN) {
        m_factor1 = m_factor2 = m_factor3 = m_factor4 = -1;
        m_methodType = CSAMethodType::CATEGORIES;
    }
    GetString(kResultsAchieved, m_resultsAchieved);
    GetString(kSource, m_source);
    // Records older than the status field count as red: not yet reviewed.
    m_status = STATUS_RED;
    GetInt(kStatus, m_status);
}

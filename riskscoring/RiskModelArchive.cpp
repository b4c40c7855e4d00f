// The risk scoring system inside an analysis: the archive form of CRiskModel.

#include "riskscoring/RiskModel.h"

#include "base/Exceptions.h"
#include "core/records/ObjectVersions.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveCollections.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Fields added after the layout froze travel in the attribute bag.
const QString kReadOnlyPreRisk = u"CRiskModelReadOnlyPreRisk"_s;
const QString kReadOnlyPostRisk = u"CRiskModelReadOnlyPostRisk"_s;
const QString kSecurityReadOnly = u"CRiskModelSecurityReadOnly"_s;
const QString kSecurityPassword = u"CRiskModelSecurityPassword"_s;

// Passes an int through the stream as a qint32, so its width there is fixed. When loading, value
// is assigned only after the read.
void SerializeInt(CArchive &ar, int &value)
{
    if (ar.IsStoring()) {
        ar << qint32(value);
    } else {
        qint32 read = 0;
        ar >> read;
        value = read;
    }
}

} // namespace

// Stores or loads the system in one fixed sequence: schema, base class with its attribute bag,
// then the plain fields. After loading, it checks the counts and derives what an older layout does
// not carry.
void CRiskModel::Serialize(CArchive &ar)
{
    if (ar.IsLoading())
        Clear();
    int schema = -1;
    CObjectVersions::CheckSchema(ar, RUNTIME_CLASS(CRiskModel), schema);

    if (ar.IsStoring()) {
        // The bag is written by CExObject::Serialize below, so these four values must be put into
        // it first.
        SetInt(kReadOnlyPreRisk, m_readOnlyPreRisk);
        SetInt(kReadOnlyPostRisk, m_readOnlyPostRisk);
        SetInt(kSecurityReadOnly, m_readOnly != 0 ? 1 : 0);
        SetString(kSecurityPassword, m_password);
    }
    if (ar.IsLoading() && GetObjectVersions().IsLegacyMode()) {
        // The oldest layout has no attribute bag: nothing of an earlier load may answer for it.
        RemoveAllValues();
    } else {
        ar.SerializeClass(RUNTIME_CLASS(CExObject));
        CExObject::Serialize(ar);
    }

    // Storing writes the current layout; loading follows the schema found in the stream.
    SerializeFields(ar, ar.IsStoring() ? CURRENT_SCHEMA : schema);
    if (ar.IsStoring())
        return;

    // Counts come from the stream: a system beyond them is malformed, not something to compute on.
    if (!CountsWithinLimits())
        throw CArchiveException(CArchiveException::genericException, ar.GetFileName());

    // The phase-2 index keeps at most one entry per factor. Without a separate phase 2, its map is
    // a copy of the phase-1 map.
    if (schema >= 1) {
        while (m_postIndex.size() > m_factors)
            m_postIndex.removeLast();
        if (m_postPhase == 0)
            m_postMap = m_preMap;
    } else {
        // ApplyOldFileRules builds the per-factor arrays from m_factors and m_prefix, so it can
        // run only after the fields are loaded.
        m_postPhase = 0;
        ApplyOldFileRules();
        m_postMap = m_preMap;
        m_postDefault = m_default;
    }

    GetInt(kReadOnlyPreRisk, m_readOnlyPreRisk);
    GetInt(kReadOnlyPostRisk, m_readOnlyPostRisk);
    GetInt(kSecurityReadOnly, m_readOnly);
    GetString(kSecurityPassword, m_password);
    // The lock is derived, not stored: it needs both the read-only mark and a password. Either one
    // alone gives 0.
    m_locked = m_readOnly != 0 && !m_password.isEmpty() ? 1 : 0;
}

// Both directions share this one sequence, so the order of the calls is the stream format. Moving
// a line makes existing archives unreadable.
void CRiskModel::SerializeFields(CArchive &ar, int schema)
{
    if (ar.IsStoring()) {
        ar << m_name << m_id << quint32(m_lastModified) << quint32(m_lastModified >> 32) << m_description;
    } else {
        quint32 low = 0, high = 0;
        ar >> m_name >> m_id >> low >> high >> m_description;
        // The time travels as two 32-bit halves, low first: low 2 and high 1 give 0x100000002.
        m_lastModified = (quint64(high) << 32) | low;
    }
    SerializeInt(ar, m_factors);
    if (ar.IsLoading() && (m_factors < 0 || m_factors > 3))
        throw CArchiveException(CArchiveException::genericException, ar.GetFileName());
    SerializeInt(ar, m_order);
    SerializeInt(ar, m_prefix);
    SerializeInt(ar, m_riskCalculation);
    SerializeStringArray(ar, m_factorTitles);
    // Every slot is written, used or not, so the stream's shape does not depend on m_factors.
    for (SFactorLevels &levels : m_levels) {
        SerializeStringArray(ar, levels.names);
        SerializeDWordArray(ar, levels.values);
        SerializeDWordArray(ar, levels.colors);
        SerializeStringArray(ar, levels.descriptions);
    }
    if (ar.IsStoring())
        ar << m_riskTitle << m_riskDescriptionTitle;
    else
        ar >> m_riskTitle >> m_riskDescriptionTitle;
    SerializeStringArray(ar, m_riskNames);
    SerializeStringArray(ar, m_riskDescriptions);
    SerializeDWordArray(ar, m_riskThresholds);
    SerializeDWordArray(ar, m_riskColors);
    SerializeDWordArray(ar, m_preMap);
    SerializeDWordArray(ar, m_default);
    // Layouts below schema 1 end here; reading on would consume the data of whatever follows.
    if (schema < 1)
        return;
    SerializeDWordArray(ar, m_factorPrefixes);
    SerializeDWordArray(ar, m_postIndex);
    SerializeDWordArray(ar, m_postMap);
    SerializeDWordArray(ar, m_postDefault);
    SerializeInt(ar, m_postPhase);
    SerializeInt(ar, m_displayMode);
    SerializeInt(ar, m_postDisplayMode);
}

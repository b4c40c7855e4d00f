// The archive form of the analysis record and its roots, with the conversions of older layouts.

#include "core/records/AnalysisInfo.h"

#include "core/records/CSAMigration.h"
#include "core/records/HazardInfo.h"
#include "core/records/ObjectVersions.h"
#include "core/records/SubProcessInfo.h"
#include "core/settings/SettingsStore.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveCollections.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_DEFAULT_LEAN_DATA_CONFIG = 73;
constexpr int SETTING_DEFAULT_LEAN_DISTANCE_UNITS = 74;
constexpr int SETTING_ACTIVE_DICTIONARY = 103;

// Which product wrote a document: 1 this one, 2 the sibling product, 4 the customer edition. Documents
// of the sibling product carry company and facility location ahead of the review warning.
constexpr int CREATOR_THIS_PRODUCT = 1;
constexpr int CREATOR_SIBLING_PRODUCT = 2;
constexpr int CREATOR_CUSTOMER_EDITION = 4;

const QString kBagPrefix = u"CAnalysisInfo"_s;
const QString kLeanDataConfig = u"CAnalysisInfoLeanDataConfig"_s;
const QString kLeanDistanceUnits = u"CAnalysisInfoLeanDistanceUnits"_s;
const QString kControlSystemMethod = u"CAnalysisInfoCSARSS"_s;
// Values of older files, never written again: the first five later became fields (read from the bag
// when the stream has no field yet), the last was superseded by the single control-system record.
const QString kOldChecklistName = u"CAnalysisInfoActiveDictionary"_s;
const QString kOldProductId = u"CAnalysisInfoProductId"_s;
const QString kOldAssessmentType = u"CAnalysisInfoAssessmentType"_s;
const QString kOldCompany = u"CAnalysisInfoCompanyName"_s;
const QString kOldFacilityLocation = u"CAnalysisInfoFacilityLocation"_s;
const QString kOldInitialRisk = u"CAnalysisInfoCSAInitialRisk"_s;

} // namespace

void CAnalysisInfo::SerializeRoot(CArchive &ar)
{
    int schema = -1;
    CObjectVersions::CheckSchema(ar, GetRuntimeClass(), schema);
    CObjectVersions &versions = GetObjectVersions();
    if (ar.IsLoading() && schema <= 1) {
        // Written before base parts carried class records: the analysis part follows directly and is
        // read with the root's own schema.
        versions.SetLegacyMode(true);
        Load(ar, schema);
        return;
    }
    versions.SetLegacyMode(false);
    ar.SerializeClass(RUNTIME_CLASS(CAnalysisInfo));
    CAnalysisInfo::Serialize(ar);
}

void CAnalysisInfo::Serialize(CArchive &ar)
{
    int schema = -1;
    CObjectVersions::CheckSchema(ar, RUNTIME_CLASS(CAnalysisInfo), schema);
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar, schema);
}

void CAnalysisInfo::Store(CArchive &ar)
{
    SetInt(kLeanDataConfig, m_leanDataConfig);
    SetInt(kLeanDistanceUnits, m_leanDistanceUnits);
    SetInt(kControlSystemMethod, m_controlSystemMethod);
    for (const QString &name :
        {kOldInitialRisk, kOldChecklistName, kOldProductId, kOldAssessmentType, kOldCompany, kOldFacilityLocation})
        RemoveValue(name);
    CSAInitialRiskRecord::RemoveFromBag(*this, kBagPrefix);

    ar.SerializeClass(RUNTIME_CLASS(CQVInfo));
    CQVInfo::Serialize(ar);
    ar << m_application << m_description << m_limits << m_sources << m_reviewWarning;
    SerializeStringArray(ar, m_analysts);
    // The file names the program that wrote it last, not the one it was read with.
    m_writer.reset();
    ar.WriteObject(&GetAppInfo());
    ar << GetSettingsStore().GetText(SETTING_ACTIVE_DICTIONARY) << m_productIdentifier << m_assessmentType << m_company
       << m_facilityLocation;
    m_controlSystems.Serialize(ar);
    m_photoSets.Serialize(ar);
    m_controlSystemGroups.Serialize(ar);
    ar << m_lifecycleStage;
    ar.SerializeClass(RUNTIME_CLASS(CAltMethodInfo));
    m_altMethod.Serialize(ar);
    for (const qint32 flag : m_assessmentFlags)
        ar << flag;
}

int CAnalysisInfo::DecideCreator(int schema) const
{
    int creator = CREATOR_THIS_PRODUCT;
    QString fileName;
    if (schema <= 2 && GetObjectVersions().GetString(u"FileName"_s, fileName) && fileName.size() >= 5) {
        const QString extension = fileName.mid(fileName.lastIndexOf(u'.') + 1);
        if (extension.startsWith(u"zvq"_s, Qt::CaseInsensitive))
            creator = CREATOR_SIBLING_PRODUCT;
        if (extension.startsWith(u"vjq"_s, Qt::CaseInsensitive))
            creator = CREATOR_CUSTOMER_EDITION;
    }
    return creator;
}

void CAnalysisInfo::Load(CArchive &ar, int schema)
{
    CSettingsStore &settings = GetSettingsStore();
    // The lean view is off unless one of the sub-processes read below holds lean data.
    const CLeanViewLoadScope leanView;

    CObjectVersions &versions = GetObjectVersions();
    if (versions.IsDocumentKind())
        versions.SetInt(u"DocumentCreator"_s, DecideCreator(schema));
    const int creator = versions.GetInt(u"DocumentCreator"_s);

    if (IsLegacyLoad(ar))
        SetRememberedSchema(schema);
    else
        ar.SerializeClass(RUNTIME_CLASS(CQVInfo));
    CQVInfo::Serialize(ar);

    ar >> m_application >> m_description >> m_limits >> m_sources;
    if (creator & CREATOR_SIBLING_PRODUCT)
        ar >> m_company >> m_facilityLocation >> m_reviewWarning;
    else if (schema >= 1)
        ar >> m_reviewWarning;
    SerializeStringArray(ar, m_analysts);
    m_writer.reset();
    if (schema >= 2)
        m_writer = ReadOwnedObject<CAppInfo>(ar);
    if (schema >= 3)
        ar >> m_checklistName >> m_productIdentifier >> m_assessmentType >> m_company >> m_facilityLocation;
    else
        ReadOlderBagFields();
    if (schema >= 7)
        m_controlSystems.Serialize(ar);
    if (schema >= 11) {
        m_photoSets.Serialize(ar);
        m_controlSystemGroups.Serialize(ar);
    }
    if (schema >= 12)
        ar >> m_lifecycleStage;
    if (schema >= 14) {
        ar.SerializeClass(RUNTIME_CLASS(CAltMethodInfo));
        m_altMethod.Serialize(ar);
    }
    if (schema >= 15) {
        for (qint32 &flag : m_assessmentFlags)
            ar >> flag;
    } else {
        for (int flag = PRELIMINARY; flag <= ALTERNATIVE_METHOD; ++flag)
            m_assessmentFlags[size_t(flag)] = m_assessmentType == flag ? 1 : 0;
    }

    m_leanDataConfig = settings.GetNumber(SETTING_DEFAULT_LEAN_DATA_CONFIG);
    GetInt(kLeanDataConfig, m_leanDataConfig);
    m_leanDistanceUnits = settings.GetNumber(SETTING_DEFAULT_LEAN_DISTANCE_UNITS);
    GetInt(kLeanDistanceUnits, m_leanDistanceUnits);
    m_controlSystemMethod = 0;
    GetInt(kControlSystemMethod, m_controlSystemMethod);

    ConvertControlSystems(schema);
}

// Files older than schema 3 kept these fields as named values. The store removes the values, so they
// are taken into the fields here, or they would be lost with the next save.
void CAnalysisInfo::ReadOlderBagFields()
{
    GetStringThroughCodePage(kOldChecklistName, m_checklistName);
    GetStringThroughCodePage(kOldProductId, m_productIdentifier);
    GetInt(kOldAssessmentType, m_assessmentType);
    GetStringThroughCodePage(kOldCompany, m_company);
    GetStringThroughCodePage(kOldFacilityLocation, m_facilityLocation);
}

void CAnalysisInfo::ConvertControlSystems(int schema)
{
    if (schema == 6)
        m_initialRisk.ReadFromBag(*this, kBagPrefix);
    CSAMigration migration;
    migration.storedSchema = schema;
    migration.root = this;
    migration.isProcess = IsProcess();
    migration.analysisRecord = schema == 6 ? &m_initialRisk : nullptr;
    migration.controlSystems = &m_controlSystems;
    migration.methodType = &m_controlSystemMethod;
    migration.hazards = GetCSAMigrationHazards(*this);
    ConvertLoadedControlSystems(migration);
}

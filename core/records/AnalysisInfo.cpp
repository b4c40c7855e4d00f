/*
 * Sets up a new analysis, deletes its control systems and writes its header as text. The
 * constructor takes defaults from the settings and picks a control-system method by trying to load
 * the built-in models. DeleteControlSystem keeps the control-system list and the ids chosen in the
 * alternative method in step.
 */
#include "core/records/AnalysisInfo.h"

#include <QIODevice>

#include "base/Codec.h"
#include "core/records/IdKeyedArray.h"
#include "core/records/SafetyRiskModels.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"

using namespace Qt::Literals::StringLiterals;

IMPLEMENT_SERIAL(CAnalysisInfo, CQVInfo, 15 | VERSIONABLE_SCHEMA);

namespace {

constexpr int SETTING_REVIEW_WARNING_DEFAULT = 5;
constexpr int SETTING_DEFAULT_LEAN_DATA_CONFIG = 73;
constexpr int SETTING_DEFAULT_LEAN_DISTANCE_UNITS = 74;

constexpr unsigned IDS_PRELIMINARY = 562;
constexpr unsigned IDS_DETAILED = 563;
constexpr unsigned IDS_TARGETED = 564;
constexpr unsigned IDS_ALTERNATIVE_METHOD = 1046;

} // namespace

CAnalysisInfo::CAnalysisInfo()
{
    CSettingsStore &settings = GetSettingsStore();
    m_reviewWarning = settings.GetNumber(SETTING_REVIEW_WARNING_DEFAULT);
    m_leanDataConfig = settings.GetNumber(SETTING_DEFAULT_LEAN_DATA_CONFIG);
    m_leanDistanceUnits = settings.GetNumber(SETTING_DEFAULT_LEAN_DISTANCE_UNITS);

    // The first method whose built-in safety system is installed, in order of preference.
    ISafetyRiskModels &models = GetSafetyRiskModels();
    // A result of 0 counts as loaded and ends the search: if 0 and 1 fail and 2 loads, the method
    // is 2.
    for (const int methodType : {0, 1, 2, 6, 5, 7}) {
        if (models.LoadBuiltInSafetyRiskModel(methodType, false) == 0) {
            m_controlSystemMethod = methodType;
            break;
        }
    }
    // The method is 0 both when model 0 loaded and when none did, so either case makes this second
    // call, with true.
    if (m_controlSystemMethod == 0)
        models.LoadBuiltInSafetyRiskModel(0, true);
    m_controlSystems.AddNotApplicable();
}

CAnalysisInfo::~CAnalysisInfo() = default;

bool CAnalysisInfo::DeleteControlSystem(const CCSAInfo *record)
{
    if (!record || record->GetId() == CCSAInfo::NOT_APPLICABLE_ID)
        return false;
    // The id is copied first because the removal deletes the record it is read from.
    const qint32 id = record->GetId();
    if (!RemoveAndDeleteObject(m_controlSystems.Records(), record))
        return false;
    // Reached only after a successful removal, so a refused record keeps its id among the chosen
    // ones.
    m_altMethod.ControlSystemIds.removeAll(quint32(id));
    return true;
}

void CAnalysisInfo::WriteSummary(QIODevice &file) const
{
    QStringList assessmentTypes;
    // Indexed by AssessmentFlag, so the names must follow the order of that enum. Flags 1, 0, 1, 0
    // give the preliminary and targeted names.
    const unsigned flagNames[] = {IDS_PRELIMINARY, IDS_DETAILED, IDS_TARGETED, IDS_ALTERNATIVE_METHOD};
    for (int flag = PRELIMINARY; flag <= ALTERNATIVE_METHOD; ++flag) {
        if (m_assessmentFlags[size_t(flag)])
            assessmentTypes << LoadResString(flagNames[flag]);
    }
    const QString text = u"Application: "_s + GetName() + u"\nDescription: "_s + m_description + u"\nCompany: "_s
        + m_company + u"\nFacility Location: "_s + m_facilityLocation + u"\nProduct Identifier: "_s
        + m_productIdentifier + u"\nLifecycle Stage: "_s + m_lifecycleStage + u"\nAnalyst Name(s):"_s
        + m_analysts.join(u", "_s) + u"\nAssessment Type: "_s + assessmentTypes.join(u", "_s) + u"\nLimits: "_s
        + m_limits + u"\nSources: "_s + m_sources + u'\n';
    file.write(EncodeAnsiShown(text));
}

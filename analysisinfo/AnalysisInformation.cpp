/*
 * Copies the analysis information between the analysis record and a plain value struct that pages
 * can edit freely. FromAnalysis fills the struct, and WriteBack later stores everything in it but
 * the application and reports a rename. AnalystNameFits is a separate length test for one more or
 * one replaced analyst name.
 */
#include "analysisinfo/AnalysisInformation.h"

#include "core/records/AnalysisInfo.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The position here is the index into assessmentTypes for reading and writing alike, so reordering
// one without the other would swap the user's choices.
constexpr std::array<CAnalysisInfo::AssessmentFlag, 4> kAssessmentFlags = {
    CAnalysisInfo::PRELIMINARY, CAnalysisInfo::DETAILED, CAnalysisInfo::TARGETED, CAnalysisInfo::ALTERNATIVE_METHOD};

} // namespace

SAnalysisInformation SAnalysisInformation::FromAnalysis(const CAnalysisInfo &analysis)
{
    SAnalysisInformation info;
    info.name = analysis.GetName();
    info.description = analysis.GetDescription();
    info.application = analysis.GetApplication();
    info.company = analysis.GetCompany();
    info.facilityLocation = analysis.GetFacilityLocation();
    info.productIdentifier = analysis.GetProductIdentifier();
    info.lifecycleStage = analysis.GetLifecycleStage();
    info.analysts = analysis.GetAnalysts();
    info.limits = analysis.GetLimits();
    for (size_t k = 0; k < kAssessmentFlags.size(); ++k)
        info.assessmentTypes[k] = analysis.GetAssessmentFlag(kAssessmentFlags[k]) != 0;
    info.sources = analysis.GetSources();
    return info;
}

bool SAnalysisInformation::WriteBack(CAnalysisInfo &analysis) const
{
    analysis.SetDescription(description);
    analysis.SetLimits(limits);
    for (size_t k = 0; k < kAssessmentFlags.size(); ++k)
        analysis.SetAssessmentFlag(kAssessmentFlags[k], assessmentTypes[k] ? 1 : 0);
    analysis.SetSources(sources);
    analysis.SetCompany(company);
    analysis.SetFacilityLocation(facilityLocation);
    analysis.SetProductIdentifier(productIdentifier);
    analysis.SetLifecycleStage(lifecycleStage);
    // Assigned through the reference the getter returns, replacing the whole list, so removed
    // names disappear too.
    analysis.GetAnalysts() = analysts;
    // SetName is skipped for an equal name, so an unchanged analysis is not renamed.
    if (analysis.GetName() == name)
        return false;
    analysis.SetName(name);
    return true;
}

bool AnalystNameFits(const QStringList &names, const QString &candidate, int replacedRow)
{
    QStringList kept = names;
    if (replacedRow >= 0 && replacedRow < kept.size())
        kept.removeAt(replacedRow);
    // The separator counts even when no name is kept: a first name of 128 characters measures 130.
    const QString joined = kept.join(u", "_s) + u", "_s + candidate;
    return joined.size() <= InfoTextLimit::ANALYSTS_JOINED;
}

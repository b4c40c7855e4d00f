/*
 * Turns a report id and the open analysis into the settings and options records of a report job,
 * and computes the stamp that ties a job to its data. The functions keep no state between calls:
 * they read the report catalog, the settings store and the checklist generation at the moment they
 * run. A caller can first ask whether the report is available and whether it is limited to process
 * analyses, then build the records and the stamp.
 */
#include "reports/ReportRequest.h"

#include <QCryptographicHash>

#include "core/records/AnalysisInfo.h"
#include "core/services/ChecklistService.h"
#include "core/settings/SettingsStore.h"
#include "reports/ReportCatalog.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_SHOW_POST_ASSESSMENT = 23;
constexpr int SETTING_UNSPECIFIED_ITEM_TEXT = 26;
constexpr int REPORT_MACHINE_DETAILS = 7;
constexpr int REPORT_VALUE_STREAM = 20;
constexpr int IDS_VALUE_STREAM_PROCESS_ONLY = 873;
constexpr int IDS_PROCESS_ONLY = 874;

} // namespace

bool IsReportAvailable(int reportId, bool analysisOpen)
{
    unsigned category = 0;
    if (!GetReportCatalog().GetCategory(reportId, category))
        return false;
    // An id unknown to the catalog has already been refused, even with an analysis open.
    return analysisOpen || category == 3 || category == 4;
}

std::unique_ptr<CReportSettings> BuildSettings(
    int reportId, const CAnalysisInfo *analysis, const SHeaderFooterTexts &texts, bool colorLevels)
{
    auto settings = std::make_unique<CReportSettings>();
    const CReportCatalog &catalog = GetReportCatalog();
    // Without an analysis these fields keep the record's defaults, so m_detailed stays 1 and the
    // other assessment flags stay 0.
    if (analysis) {
        settings->m_name = analysis->GetName();
        settings->m_description = analysis->GetDescription();
        settings->m_limits = analysis->GetLimits();
        settings->m_sources = analysis->GetSources();
        settings->m_analystNames = analysis->GetAnalysts().join(u", "_s);
        settings->m_analysisType = analysis->GetApplication();
        settings->m_company = analysis->GetCompany();
        settings->m_location = analysis->GetFacilityLocation();
        settings->m_productIdentifier = analysis->GetProductIdentifier();
        settings->m_preliminary = analysis->GetAssessmentFlag(CAnalysisInfo::PRELIMINARY);
        settings->m_detailed = analysis->GetAssessmentFlag(CAnalysisInfo::DETAILED);
        settings->m_targeted = analysis->GetAssessmentFlag(CAnalysisInfo::TARGETED);
        settings->m_alternativeMethod = analysis->GetAssessmentFlag(CAnalysisInfo::ALTERNATIVE_METHOD);
    }
    catalog.GetName(reportId, settings->m_reportName);
    settings->m_headerLeft = texts.headerLeft;
    settings->m_headerMid = texts.headerMid;
    settings->m_headerRight = texts.headerRight;
    settings->m_footerLeft = texts.footerLeft;
    settings->m_footerMid = texts.footerMid;
    settings->m_footerRight = texts.footerRight;
    settings->m_unspecifiedItemText = GetSettingsStore().GetText(SETTING_UNSPECIFIED_ITEM_TEXT);
    // Starts at 0 so that the sort mode is defined even if the catalog supplies no variant.
    unsigned variant = 0;
    catalog.GetVariant(reportId, variant);
    settings->m_sortMode = int(variant);
    settings->m_colorOption = colorLevels ? 1 : 0;
    return settings;
}

std::unique_ptr<CReportOptions> BuildOptions(int reportId, bool useDefault, int printerOrientation)
{
    auto options = std::make_unique<CReportOptions>();
    options->m_useDefaultOrientation = useDefault ? 1 : 0;
    unsigned orientation = 1;
    // The catalog is asked only when the default is wanted. If it has no orientation for the
    // report, the printer's is used, and any value but 2 becomes 1, so a printer orientation of 0
    // gives 1.
    if (useDefault && GetReportCatalog().GetOrientation(reportId, orientation))
        options->m_orientation = int(orientation);
    else
        options->m_orientation = printerOrientation == 2 ? 2 : 1;
    return options;
}

quint32 GetDataStamp(int reportId, const SDataStampInputs &inputs)
{
    unsigned category = 0;
    GetReportCatalog().GetCategory(reportId, category);
    // Without a document checksum, even categories 0 and 2 fall back to the checklist's change
    // code.
    const bool followsDocument = (category == 0 || category == 2) && inputs.documentChecksum;
    const quint32 base = followsDocument ? *inputs.documentChecksum : inputs.checklistChangeCode;

    QCryptographicHash hash(QCryptographicHash::Sha1);
    // The choice of source is hashed too, so a checksum and a change code of equal value still
    // differ as input. Widening every part to 64 bits leaves no padding bytes in the array, whose
    // raw memory is hashed.
    const quint64 parts[] = {quint64(followsDocument),
        base,
        quint64(GetSettingsStore().GetNumber(SETTING_SHOW_POST_ASSESSMENT)),
        GetChecklistGeneration()};
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(parts), sizeof(parts)));
    // Names that differ only in case give the same stamp.
    hash.addData(inputs.activeChecklistName.toLower().toUtf8());
    const QByteArray digest = hash.result();
    quint32 stamp = 0;
    // Digest bytes 12 34 56 78 (hex) become 0x12345678; the quint8 cast keeps bytes above 0x7F
    // from being sign-extended.
    for (int i = 0; i < 4; ++i)
        stamp = (stamp << 8) | quint8(digest[i]);
    return stamp;
}

int CheckProcessOnlyReport(int reportId, const CAnalysisInfo *analysis)
{
    // Other reports leave here before the analysis is looked at, so a null one does not stop them.
    if (reportId != REPORT_VALUE_STREAM && reportId != REPORT_MACHINE_DETAILS)
        return 0;
    if (!analysis)
        return -1;
    if (analysis->IsProcess())
        return 0;
    return reportId == REPORT_VALUE_STREAM ? IDS_VALUE_STREAM_PROCESS_ONLY : IDS_PROCESS_ONLY;
}

#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "reports/ReportRecords.h"

class CAnalysisInfo;

// What the Reports dialog asks before a job is requested: whether a report can run, the records that
// describe the request, and the data stamp that tells a cached job from a stale one.

// Every report runs while an analysis is open; without one only the List and Reference reports.
bool IsReportAvailable(int reportId, bool analysisOpen);

// The header and footer texts after field-code expansion: left, mid, right of each.
struct SHeaderFooterTexts
{
    QString headerLeft, headerMid, headerRight;
    QString footerLeft, footerMid, footerRight;
};

std::unique_ptr<CReportSettings> BuildSettings(
    int reportId, const CAnalysisInfo *analysis, const SHeaderFooterTexts &texts, bool colorLevels);
// The report's default orientation when useDefault is set, else the printer's.
std::unique_ptr<CReportOptions> BuildOptions(int reportId, bool useDefault, int printerOrientation);

// What the data stamp is made of besides what the stamp reads itself (setting "ShowPostAssessment"
// and the checklist generation).
struct SDataStampInputs
{
    std::optional<quint32> documentChecksum; // the open document's content checksum
    unsigned checklistChangeCode = 0;
    QString activeChecklistName;
};
// The analysis and summary reports of an open document follow its content, every other report the
// checklist's; each also follows the checklist's generation, its name and the post-assessment
// setting, which change the tables without changing either.
quint32 GetDataStamp(int reportId, const SDataStampInputs &inputs);

// The process-only reports (Value Stream Mapping, Machine / Sub-process Details) on a product
// analysis: the message to show (string id); -1 to stop quietly without an analysis; 0 to go on.
int CheckProcessOnlyReport(int reportId, const CAnalysisInfo *analysis);

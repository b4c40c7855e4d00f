#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

#include "reports/ReportRecords.h"

class CAnalysisInfo;
class CReportFilterModel;
class CReportHeaderFooter;
class CReportJob;

// What the Reports dialog knows when a report is asked for, and the job key made from it: the
// filter, settings, options and data stamp that CReportJobCache::GetJob matches a cached job by.
struct SReportJobInputs
{
    int reportId = -1;
    const CAnalysisInfo *analysis = nullptr; // null while no analysis is open
    QString documentPath;
    std::optional<quint32> documentChecksum;
    unsigned checklistChangeCode = 0;
    QString checklistName;
    const CReportHeaderFooter *headerFooter = nullptr; // the six sections as typed
    const CReportFilterModel *filters = nullptr;
    bool useReportDefault = true;
    int printerOrientation = 1;
    bool colorRiskLevels = true;
    QDateTime now;
};

struct SReportJobKey
{
    std::unique_ptr<CReportFilter> filter;
    std::unique_ptr<CReportSettings> settings;
    std::unique_ptr<CReportOptions> options;
    quint32 dataStamp = 0;
};

SReportJobKey BuildJobKey(const SReportJobInputs &inputs);

// The job of the key from the program's cache, which takes the records.
CReportJob *TakeReportJob(int reportId, SReportJobKey key);

/*
 * Turns the dialog's state into the records that identify a report job, then trades them for a job
 * from the program's cache.
 */
#include "reports/ReportJobKey.h"

#include "reports/ReportFilterModel.h"
#include "reports/ReportHeaderFooter.h"
#include "reports/ReportJobCache.h"
#include "reports/ReportRequest.h"

SReportJobKey BuildJobKey(const SReportJobInputs &inputs)
{
    SReportJobKey key;
    // Without a filter model the key gets a default filter, because GetJob dereferences all three
    // records.
    key.filter = inputs.filters ? inputs.filters->BuildFilter(inputs.reportId) : std::make_unique<CReportFilter>();
    SFieldCodeContext context;
    context.reportId = inputs.reportId;
    context.analysis = inputs.analysis;
    context.documentPath = inputs.documentPath;
    // An unset time means the current one; a caller that sets it gets repeatable header and footer
    // texts.
    context.now = inputs.now.isValid() ? inputs.now : QDateTime::currentDateTime();
    const CReportHeaderFooter defaults;
    const SHeaderFooterTexts texts = ExpandHeaderFooter(inputs.headerFooter ? *inputs.headerFooter : defaults, context);
    // The settings take the texts after expansion, so a field code that now expands differently
    // gives a different key.
    key.settings = BuildSettings(inputs.reportId, inputs.analysis, texts, inputs.colorRiskLevels);
    key.options = BuildOptions(inputs.reportId, inputs.useReportDefault, inputs.printerOrientation);
    SDataStampInputs stamp;
    // A checksum counts only while an analysis is open; otherwise it is left out of the stamp.
    stamp.documentChecksum = inputs.analysis ? inputs.documentChecksum : std::nullopt;
    stamp.checklistChangeCode = inputs.checklistChangeCode;
    stamp.activeChecklistName = inputs.checklistName;
    key.dataStamp = GetDataStamp(inputs.reportId, stamp);
    return key;
}

CReportJob *TakeReportJob(int reportId, SReportJobKey key)
{
    return GetReportJobCache().GetJob(
        reportId, std::move(key.filter), std::move(key.settings), std::move(key.options), key.dataStamp);
}

#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

#include "reports/ReportJob.h"

// The most recently used report jobs, the most recent first. A request equal to a cached job (same
// report, data stamp, options, filter and settings) gets that job back, prepared as far as it was.
class CReportJobCache
{
public:
    static constexpr size_t CAPACITY = 5;

    // Takes ownership of the records; never null.
    CReportJob *GetJob(int reportId,
        std::unique_ptr<CReportFilter> filter,
        std::unique_ptr<CReportSettings> settings,
        std::unique_ptr<CReportOptions> options,
        quint32 dataStamp);
    int GetCount() const { return int(m_jobs.size()); }
    CReportJob *GetAt(int index) const { return m_jobs[size_t(index)].get(); }

private:
    std::vector<std::unique_ptr<CReportJob>> m_jobs;
};

// The single cache of the program, created on first use.
CReportJobCache &GetReportJobCache();
// Deletes every cached job and the cache (at exit).
void DestroyReportJobCache();

/*
 * Hands out prepared report jobs from one lazily created cache, where a request either moves its
 * matching job to the front or makes a new one there, so a returned pointer is valid only until
 * later requests push that job out or the cache is destroyed.
 */
#include "reports/ReportJobCache.h"

namespace {

std::unique_ptr<CReportJobCache> &CacheSlot()
{
    static std::unique_ptr<CReportJobCache> cache;
    return cache;
}

} // namespace

CReportJob *CReportJobCache::GetJob(int reportId,
    std::unique_ptr<CReportFilter> filter,
    std::unique_ptr<CReportSettings> settings,
    std::unique_ptr<CReportOptions> options,
    quint32 dataStamp)
{
    for (auto it = m_jobs.begin(); it != m_jobs.end(); ++it) {
        if ((*it)->Matches(reportId, *filter, *settings, *options, dataStamp)) {
            // The job object itself stays at its address, so pointers to it survive the move. The
            // records passed in are freed on return, as the job keeps its own equal set.
            std::unique_ptr<CReportJob> job = std::move(*it);
            m_jobs.erase(it);
            return m_jobs.insert(m_jobs.begin(), std::move(job))->get();
        }
    }
    if (m_jobs.size() >= CAPACITY)
        m_jobs.pop_back();
    auto job =
        std::make_unique<CReportJob>(reportId, std::move(filter), std::move(settings), std::move(options), dataStamp);
    return m_jobs.insert(m_jobs.begin(), std::move(job))->get();
}

CReportJobCache &GetReportJobCache()
{
    std::unique_ptr<CReportJobCache> &slot = CacheSlot();
    if (!slot)
        slot = std::make_unique<CReportJobCache>();
    return *slot;
}

void DestroyReportJobCache()
{
    // Empties the slot, so a later GetReportJobCache call starts a new cache.
    CacheSlot().reset();
}

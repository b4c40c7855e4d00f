/*
 * Builds the compare list and matches its pair on a worker thread, after ending the run before it.
 */
#include "compare/CompareRun.h"

#include "compare/CompareList.h"

void CCompareRun::Start(const QString &left, const QString &right, bool ignoreBlanks, Done done)
{
    Stop();
    // Cleared before the thread exists, or the true set by a quick run could be overwritten.
    m_finished = false;
    m_thread = std::jthread([this, left, right, ignoreBlanks, done = std::move(done)](std::stop_token stop) {
        const CompareOptions options{ignoreBlanks, stop};
        SResult result;
        result.list = BuildCompareList(left, right, options, &result.missing);
        if (result.list && result.list->pairs.size() == 1)
            ComparePair_Compare(*result.list->pairs.front(), options);
        // done runs on the thread that Stop joins, so it must not call Start or Stop.
        if (!stop.stop_requested())
            done(std::move(result));
        m_finished = true;
    });
}

void CCompareRun::Stop()
{
    if (!m_thread.joinable())
        return;
    m_thread.request_stop();
    m_thread.join();
    m_thread = {};
}

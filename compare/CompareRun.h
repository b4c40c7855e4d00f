#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "compare/CompareRecords.h"

// One comparison of two files on a thread of its own: the compare list, and the matching of its pair.
// The thread touches nothing but what it builds, and hands the finished list over whole; a stop is a
// request that the comparison polls, and the thread is always waited for, never ended from outside.
class CCompareRun
{
public:
    struct SResult
    {
        std::unique_ptr<CompareList> list; // none when a path was not found
        QString missing; // the path not found
    };
    // Called on the comparison's thread with its result, unless a stop was requested meanwhile.
    using Done = std::function<void(SResult)>;

    CCompareRun() = default;
    ~CCompareRun() { Stop(); }
    CCompareRun(const CCompareRun &) = delete;
    CCompareRun &operator=(const CCompareRun &) = delete;

    // Stops a comparison still running, then starts this one.
    void Start(const QString &left, const QString &right, bool ignoreBlanks, Done done);
    // Asks the comparison to stop and waits until its thread has ended; done is not called after it.
    void Stop();
    bool IsRunning() const { return m_thread.joinable() && !m_finished; }

private:
    std::jthread m_thread;
    std::atomic<bool> m_finished = true;
};

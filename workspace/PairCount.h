#pragma once

class CQVInfo;

// The task-hazard pair count of a step pane and the two advice thresholds it is held against.

struct SAnalysisLimits
{
    bool overAnalysisOn = true;
    int overAnalysisAt = 151; // the count at which the over-analysis caution shows
    bool speedingOn = true;
    int speedingAt = 31; // the count at which the speeding advice shows
};

// Settings "OverAnalysisWarning", "OverAnalysisCount", "SpeedingAnalysisAlert" and
// "SpeedingAnalysisCount"; each threshold is the stored count plus one.
SAnalysisLimits LoadAnalysisLimits();

struct SAnalysisAlerts
{
    bool overAnalysis = false;
    bool speeding = false;
};

// Counted once, on first need, from the whole analysis; then kept by additions and removals. The
// advice shows only when an addition makes the count equal a threshold, so it shows once as the count
// passes it upward.
class CPairCount
{
public:
    // The leaf count of root, less one when paneItem has no children (it is no pair of its own). The
    // first call must come before the pane changes anything, so that the count starts from the analysis
    // as it was.
    int Get(const CQVInfo &root, const CQVInfo &paneItem);
    // After share pairs were added under paneItem: which advice to show.
    SAnalysisAlerts Add(const CQVInfo &root, const CQVInfo &paneItem, int share, const SAnalysisLimits &limits);
    void Remove(const CQVInfo &root, const CQVInfo &paneItem, int leaves);

private:
    int m_count = -1;
};

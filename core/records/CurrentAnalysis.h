#pragma once

class CQVInfo;

// What the records ask of the open analysis: its root (whose children the lean totals add up) and the
// lean options that decide how lean values read and show. The document installs itself when it
// exists. Until then, and whenever no analysis is open, the stand-in answers that there is no root,
// and gives the lean options a new analysis would take (settings "DefaultLeanDataConfig" and
// "DefaultLeanDistanceUnits").
class ICurrentAnalysis
{
public:
    virtual ~ICurrentAnalysis() = default;

    // Null when no analysis is open.
    virtual const CQVInfo *GetAnalysisRoot() const = 0;
    // 0 Time / Distance, 1 Work Time / Wait Time.
    virtual int GetLeanDataConfig() const = 0;
    // 0 centimetres, 1 inches, 2 feet, 3 metres.
    virtual int GetLeanDistanceUnits() const = 0;
};

ICurrentAnalysis &GetCurrentAnalysis();

// Installs analysis (not owned; nullptr restores the stand-in) and returns the one it replaces.
ICurrentAnalysis *InstallCurrentAnalysis(ICurrentAnalysis *analysis);

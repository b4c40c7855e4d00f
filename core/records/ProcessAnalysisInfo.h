#pragma once

#include "core/records/AnalysisInfo.h"

// The root of a process analysis: its children are the sub-processes.
class CProcessAnalysisInfo : public CAnalysisInfo
{
    DECLARE_SERIAL(CProcessAnalysisInfo)

public:
    CProcessAnalysisInfo() = default;

    void Serialize(CArchive &ar) override;

    // Image and selected image of the root in the analysis tree.
    int GetTreeImage() const { return 5; }
};

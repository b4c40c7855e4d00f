#pragma once

#include "core/records/AnalysisInfo.h"

// The root of a product analysis: its children are the users.
class CProductAnalysisInfo : public CAnalysisInfo
{
    DECLARE_SERIAL(CProductAnalysisInfo)

public:
    CProductAnalysisInfo() = default;

    void Serialize(CArchive &ar) override;

    // Image and selected image of the root in the analysis tree.
    int GetTreeImage() const { return 4; }
};

#pragma once

#include "app/StartupServices.h"

// Start-up's view of the compare viewer: nothing to prepare; at exit the viewer of the last comparison
// closes and deletes its two text files.
class CCompareStartupServices final : public ICompareViewer
{
public:
    void Initialize() override { }
    void Cleanup() override;
};

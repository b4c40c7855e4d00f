#pragma once

#include "app/StartupServices.h"

// Start-up's view of the installed risk scoring systems.
class CRiskScoringStartupServices final : public IRiskScoringSystems
{
public:
    ServiceResult InitDefault(bool allowWrite) override;
};

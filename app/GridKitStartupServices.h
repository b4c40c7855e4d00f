#pragma once

#include "app/StartupServices.h"

// Start-up's view of the grid kit: initialised once, shut down at exit.
class CGridKitStartupServices final : public IGridKit
{
public:
    ServiceResult Initialize() override;
    void Shutdown() override;
};

#pragma once

#include "app/StartupServices.h"

// Start-up's view of the spelling session.
class CSpellingStartupServices final : public ISpellingEngine
{
public:
    ServiceResult Initialize() override;
};

/*
 * Turns the spelling manager's true or false into Done or Failed.
 */
#include "app/SpellingStartupServices.h"

#include "spelling/SpellingManager.h"

ServiceResult CSpellingStartupServices::Initialize()
{
    return GetSpellingManager().Initialize() ? ServiceResult::Done : ServiceResult::Failed;
}

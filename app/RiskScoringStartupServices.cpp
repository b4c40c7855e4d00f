/*
 * Settles the default through the shared risk model list and answers Done regardless.
 */
#include "app/RiskScoringStartupServices.h"

#include "riskscoring/RiskModelList.h"

ServiceResult CRiskScoringStartupServices::InitDefault(bool allowWrite)
{
    GetRiskModelList().InitDefault(allowWrite);
    return ServiceResult::Done;
}

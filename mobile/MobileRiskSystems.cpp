#include "mobile/MobileRiskSystems.h"

#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"

MobileSystemMatch MatchMobileRiskSystem(const CRiskModel &system)
{
    const CRiskModel *riskOnly = GetRiskOnlyModel(0);
    const CRiskModel *tr3 = GetRiskOnlyModel(1);
    if (!system.IsLoaded() || !riskOnly || !tr3)
        return MobileSystemMatch::Incompatible;
    const unsigned riskOnlyDiffers = unsigned(system.Compare(*riskOnly, MOBILE_COMPARE_MASK));
    const unsigned tr3Differs = unsigned(system.Compare(*tr3, MOBILE_COMPARE_MASK));
    if (riskOnlyDiffers == 0)
        return MobileSystemMatch::RiskOnly;
    if (tr3Differs == 0)
        return MobileSystemMatch::TR3;
    if ((riskOnlyDiffers & MOBILE_STRUCTURE_MASK) == 0)
        return MobileSystemMatch::LikeRiskOnly;
    if ((tr3Differs & MOBILE_STRUCTURE_MASK) != 0)
        return MobileSystemMatch::Incompatible;
    return MobileSystemMatch::LikeTR3;
}

#include "reports/ReportFollowUp.h"

SFollowUp DecideFollowUp(unsigned category, bool processAnalysis, bool detailsInCatalog, int setting, int copiesPrinted)
{
    if ((category != 0 && category != 2) || !processAnalysis || !detailsInCatalog)
        return {};
    switch (setting) {
    case DETAILS_SINGLE:
        return {FollowUpAction::Print, 1};
    case DETAILS_MULTIPLE:
        return {FollowUpAction::Print, copiesPrinted};
    case DETAILS_ASK:
        return {FollowUpAction::Ask, copiesPrinted};
    case DETAILS_ASK_ON_MULTIPLE:
        if (copiesPrinted <= 1)
            return {FollowUpAction::Print, copiesPrinted};
        return {FollowUpAction::Ask, copiesPrinted};
    default:
        return {};
    }
}

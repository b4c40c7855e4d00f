/*
 * Turns setting values handed in by the caller into a decision about what follows a print; nothing
 * is read, printed or stored here.
 */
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
    // DETAILS_NEVER lands here with any number outside the enum, so an unknown setting prints
    // nothing.
    default:
        return {};
    }
}

bool OffersCoverPage(bool hasCoverAttachment, int coverSetting, int copiesPrinted)
{
    if (!hasCoverAttachment)
        return false;
    return coverSetting == DETAILS_ASK || (coverSetting == DETAILS_ASK_ON_MULTIPLE && copiesPrinted > 1);
}

SFollowUp AfterCoverPage(SFollowUp details, bool hasCoverAttachment, int coverSetting)
{
    // A decision of None keeps its 0 copies; {Ask, 3} becomes {Ask, 1}, so the user is still
    // asked.
    if (hasCoverAttachment && coverSetting == DETAILS_SINGLE && details.action != FollowUpAction::None)
        details.copies = 1;
    return details;
}

#pragma once

// After an analysis or summary report of a process analysis has printed, the setting "DetailsReport"
// decides whether the Machine / Sub-process Details Report follows, how many copies, and whether the
// user is asked first.

enum class FollowUpAction
{
    None,
    Print, // print copies without asking
    Ask, // offer copies in the print-copies dialog
};

struct SFollowUp
{
    FollowUpAction action = FollowUpAction::None;
    int copies = 0;

    bool operator==(const SFollowUp &other) const = default;
};

// The values of "DetailsReport".
enum DetailsReportSetting
{
    DETAILS_SINGLE = 0,
    DETAILS_MULTIPLE = 1,
    DETAILS_ASK = 2,
    DETAILS_ASK_ON_MULTIPLE = 3,
    DETAILS_NEVER = 4,
};

// category: of the report printed; copiesPrinted: how many copies of it.
SFollowUp DecideFollowUp(
    unsigned category, bool processAnalysis, bool detailsInCatalog, int setting, int copiesPrinted);

// After a print from the preview of an analysis with a cover attachment, "CoverReport" (the same values
// as "DetailsReport") decides whether the Cover Page Report is offered first: on Ask, and on Ask On
// Multiple after more than one copy.
bool OffersCoverPage(bool hasCoverAttachment, int coverSetting, int copiesPrinted);
// The details report's follow-up once the cover has had its turn: with "CoverReport" on Always Single
// Copy, the details report that follows a cover prints one copy too.
SFollowUp AfterCoverPage(SFollowUp details, bool hasCoverAttachment, int coverSetting);

// The report that follows, by its id.
inline constexpr int FOLLOW_UP_REPORT_ID = 7;

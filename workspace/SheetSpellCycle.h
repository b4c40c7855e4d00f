#pragma once

#include <functional>

// How a page's part of the spelling check over all pages ended.
struct SPageSpellEnd
{
    bool cancelled = false; // the user cancelled: the check ends without a notice
    bool problems = false; // the user was asked about at least one word on the page
};

// What the sheet does next in the spelling check over all pages.
struct SSheetSpellStep
{
    enum class Kind
    {
        CheckPage, // the page checks its texts
        Finish, // the page shows that the check is complete
        End, // nothing more: the check was cancelled
    };
    Kind kind;
    int page;

    bool operator==(const SSheetSpellStep &) const = default;
};

// The next step once page has checked its texts, in the cycle 0, 1, 2, 3, 0 that starts and ends at
// origin. A page without texts of its own (hasCheck false) is passed over, as if it had found nothing.
// The cycle is complete when the next page is the origin: the notice then shows on the last page checked
// when it is the Identify Hazards page or the assessment page and the user was asked about a word there,
// and on the origin otherwise.
SSheetSpellStep NextSheetSpellStep(
    int page, int origin, const SPageSpellEnd &end, const std::function<bool(int page)> &hasCheck);

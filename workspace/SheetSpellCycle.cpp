#include "workspace/SheetSpellCycle.h"

namespace {
constexpr int PAGE_COUNT = 4;
} // namespace

SSheetSpellStep NextSheetSpellStep(
    int page, int origin, const SPageSpellEnd &end, const std::function<bool(int page)> &hasCheck)
{
    using Kind = SSheetSpellStep::Kind;
    if (end.cancelled)
        return {Kind::End, page};
    bool passedOver = false;
    int next = (page + 1) % PAGE_COUNT;
    while (next != origin && next != page && !hasCheck(next)) {
        passedOver = true;
        next = (next + 1) % PAGE_COUNT;
    }
    if (next != origin && next != page)
        return {Kind::CheckPage, next};
    // A page passed over found nothing, and such a page names the origin.
    const bool ownNotice = !passedOver && end.problems && (page == 0 || page == 1);
    return {Kind::Finish, ownNotice ? page : origin};
}

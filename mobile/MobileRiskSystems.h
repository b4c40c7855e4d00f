#pragma once

class CRiskModel;

// The companion scores risk with one of two built-in systems: "Risk Only" and "ANSI B11.0 (TR3) Two
// Factor". An analysis is exported as one of them: at once when its own system equals one in every
// aspect the companion shows, after a question when it only has the same structure, and not at all
// otherwise.
enum class MobileSystemMatch
{
    RiskOnly,
    TR3,
    LikeRiskOnly, // same structure as Risk Only: ask before exporting as Risk Only
    LikeTR3, // same structure as TR3 only: ask before exporting as TR3
    Incompatible,
};

// The aspects compared: name, Id, Order, factor titles, level names, risk title, risk level names and
// the level counts.
constexpr unsigned MOBILE_COMPARE_MASK = 0x30A2AA;
// The structural aspects among them: Order and the two level counts.
constexpr unsigned MOBILE_STRUCTURE_MASK = 0x300020;

MobileSystemMatch MatchMobileRiskSystem(const CRiskModel &system);

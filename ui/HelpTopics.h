#pragma once

#include <span>

// The help topics that windows open by name: each is an id of the help table with a page of its own.
namespace HelpTopic {
inline constexpr unsigned HELP_TOPICS = 57671;
inline constexpr unsigned HELP_INDEX = 57666;
inline constexpr unsigned PRODUCT_PAGE = 32899;
inline constexpr unsigned HOME_PAGE = 32898;
inline constexpr unsigned LICENCES_AND_SUPPORT = 32900;
inline constexpr unsigned FEEDBACK = 33288;
inline constexpr unsigned ABOUT = 100;
inline constexpr unsigned OTHER_FEATURES = 157;
inline constexpr unsigned REPORTS = 170;
inline constexpr unsigned WHAT_YOU_SHOULD_KNOW = 162;
inline constexpr unsigned ANALYSIS_PROPERTIES = 143;
inline constexpr unsigned INFORMATION_WIZARD = 147;
inline constexpr unsigned BEFORE_YOU_BEGIN = 245;
inline constexpr unsigned IDENTIFYING_HAZARDS = 142;
inline constexpr unsigned ASSESSING_RISK = 131;
inline constexpr unsigned REDUCING_RISK = 138;
inline constexpr unsigned RISK_SCORING_SYSTEMS = 614;
inline constexpr unsigned RISK_SCORING_SYSTEM_EDITOR = 616;
inline constexpr unsigned PROGRAM_SPECIFICS = 296;
inline constexpr unsigned FINAL_REVIEW = 40000;
inline constexpr unsigned LEAN_MANUFACTURING = 40001;
inline constexpr unsigned SELECTING_DYNAMIC_CHECKLIST = 40002;
inline constexpr unsigned SELECTING_RISK_SCORING_SYSTEM = 40003;
inline constexpr unsigned GUIDANCE = 40004;
inline constexpr unsigned RISK_SCORING_GUIDE = 40005;
inline constexpr unsigned CATEGORIES_SIL_PERFORMANCE_LEVELS = 40006;
inline constexpr unsigned ALTERNATIVE_METHOD = 40007;
} // namespace HelpTopic

// A window whose template id names no page of its own, and the topic its help opens instead.
struct SWindowHelpTopic
{
    unsigned templateId;
    unsigned topic;
};

// The topic that a window's "?" or Help button and its F1 key open: the page listed for its template id,
// else the template id itself (the help table knows most windows by it).
unsigned GetWindowHelpTopic(unsigned templateId);

// Every topic named above, and every window listed with a topic of another id: what a check walks.
std::span<const unsigned> GetNamedHelpTopics();
std::span<const SWindowHelpTopic> GetWindowHelpTopics();

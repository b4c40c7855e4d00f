#include "ui/HelpTopics.h"

namespace {

using namespace HelpTopic;

constexpr unsigned NAMED_TOPICS[] = {
    HELP_TOPICS,
    HELP_INDEX,
    PRODUCT_PAGE,
    HOME_PAGE,
    LICENCES_AND_SUPPORT,
    FEEDBACK,
    ABOUT,
    OTHER_FEATURES,
    REPORTS,
    WHAT_YOU_SHOULD_KNOW,
    ANALYSIS_PROPERTIES,
    INFORMATION_WIZARD,
    BEFORE_YOU_BEGIN,
    IDENTIFYING_HAZARDS,
    RISK_SCORING_SYSTEMS,
    RISK_SCORING_SYSTEM_EDITOR,
    PROGRAM_SPECIFICS,
    FINAL_REVIEW,
    LEAN_MANUFACTURING,
    SELECTING_DYNAMIC_CHECKLIST,
    SELECTING_RISK_SCORING_SYSTEM,
    GUIDANCE,
    RISK_SCORING_GUIDE,
    CATEGORIES_SIL_PERFORMANCE_LEVELS,
    ALTERNATIVE_METHOD,
};

// Windows that share a page with others, or whose template id the help table has for another page.
constexpr SWindowHelpTopic WINDOW_TOPICS[] = {
    {245, SELECTING_DYNAMIC_CHECKLIST}, // Library > Dynamic Checklists
    {252, RISK_SCORING_SYSTEMS}, // Risk Scoring Systems Information
    {254, RISK_SCORING_SYSTEMS}, // Risk Scoring System Synchronization
    {620, RISK_SCORING_SYSTEMS}, // Risk Scoring System Alert
    {623, OTHER_FEATURES}, // Options: Appearance
    {165, IDENTIFYING_HAZARDS}, // Paste New
    {25828, OTHER_FEATURES}, // Options: Grid Colors
    {744, OTHER_FEATURES}, // the spelling dialogs and the Spelling options
    {297, PROGRAM_SPECIFICS}, // the product update dialogs
    {300, PROGRAM_SPECIFICS},
    {302, PROGRAM_SPECIFICS},
    {303, PROGRAM_SPECIFICS},
    {304, PROGRAM_SPECIFICS},
    {742, BEFORE_YOU_BEGIN}, // the set-up wizard's welcome, last and progress steps
    {660, BEFORE_YOU_BEGIN},
    {661, BEFORE_YOU_BEGIN},
    {743, SELECTING_DYNAMIC_CHECKLIST}, // the set-up wizard's choice of checklists by industry
};

} // namespace

unsigned GetWindowHelpTopic(unsigned templateId)
{
    for (const SWindowHelpTopic &window : WINDOW_TOPICS) {
        if (window.templateId == templateId)
            return window.topic;
    }
    return templateId;
}

std::span<const unsigned> GetNamedHelpTopics()
{
    return NAMED_TOPICS;
}

std::span<const SWindowHelpTopic> GetWindowHelpTopics()
{
    return WINDOW_TOPICS;
}

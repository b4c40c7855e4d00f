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
    ASSESSING_RISK,
    REDUCING_RISK,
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
    {146, BEFORE_YOU_BEGIN}, // Welcome
    {253, OTHER_FEATURES}, // Auto-save (its options)
    {390, HELP_INDEX}, // the flowcharts, which the start page lists
    {25844, GUIDANCE}, // a guidance page shown in its own window
    // The Identify Hazards page, its panes and its editors.
    {130, IDENTIFYING_HAZARDS},
    {154, IDENTIFYING_HAZARDS}, // Edit: a name
    {656, IDENTIFYING_HAZARDS}, // Edit: a name with its description
    {25863, IDENTIFYING_HAZARDS}, // Edit: a task with its alternative method
    {664, IDENTIFYING_HAZARDS}, // Edit Sub-process, with its lean data
    {693, LEAN_MANUFACTURING}, // the Delay sub-process's automatic user and task
    {694, LEAN_MANUFACTURING}, // the end of the lean analysis
    // The Assess and Reduce Risk page and its dialogs.
    {633, ASSESSING_RISK}, // the navigation pane
    {336, ASSESSING_RISK}, // Zoom
    {195, REDUCING_RISK}, // the risk-reduction methods
    {25832, REDUCING_RISK}, // the control systems of a hazard
    // Control systems are measures that reduce risk.
    {25846, REDUCING_RISK}, // the control-system assessment page
    {25833, REDUCING_RISK}, // Control System Assessment
    {25838, REDUCING_RISK}, // Safety Functions
    {25843, REDUCING_RISK}, // the properties of control systems
    {25847, ALTERNATIVE_METHOD}, // the alternative-method page
    {427, ALTERNATIVE_METHOD}, // Next Steps
    // The dynamic checklists of the library and their items.
    {155, SELECTING_DYNAMIC_CHECKLIST}, // Add/Edit: hazard category
    {659, SELECTING_DYNAMIC_CHECKLIST}, // Add/Edit: hazard
    {25864, SELECTING_DYNAMIC_CHECKLIST}, // Add/Edit: task
    {667, SELECTING_DYNAMIC_CHECKLIST}, // Add/Edit: sub-process
    {166, SELECTING_DYNAMIC_CHECKLIST}, // Confirm Item Replace
    {238, SELECTING_DYNAMIC_CHECKLIST}, // Confirm Delete
    {239, SELECTING_DYNAMIC_CHECKLIST}, // Confirm Delete Category
    {246, SELECTING_DYNAMIC_CHECKLIST}, // Create Dynamic Checklist
    {247, SELECTING_DYNAMIC_CHECKLIST}, // Dynamic Checklist Properties
    {293, SELECTING_DYNAMIC_CHECKLIST}, // Convert Dynamic Checklist
    {330, SELECTING_DYNAMIC_CHECKLIST}, // View Dynamic Checklist
    {354, SELECTING_DYNAMIC_CHECKLIST}, // Lock
    {626, SELECTING_DYNAMIC_CHECKLIST}, // Dynamic Checklist Synchronization
    {637, SELECTING_DYNAMIC_CHECKLIST}, // Dynamic Checklists For Previous Versions
    {638, SELECTING_DYNAMIC_CHECKLIST},
    {639, SELECTING_DYNAMIC_CHECKLIST},
    {642, SELECTING_DYNAMIC_CHECKLIST}, // Unlock
    {644, SELECTING_DYNAMIC_CHECKLIST}, // New Dynamic Checklist Name
    {663, SELECTING_DYNAMIC_CHECKLIST}, // Unlock: the support's reset
    {736, SELECTING_DYNAMIC_CHECKLIST}, // Overwrite a locked checklist
    // The library as a whole: management, import, backups and copies.
    {331, BEFORE_YOU_BEGIN}, // Library Management - Import
    {359, BEFORE_YOU_BEGIN}, // Library Management
    {360, BEFORE_YOU_BEGIN}, // Target Already Exists
    {650, BEFORE_YOU_BEGIN}, // Backup
    {651, BEFORE_YOU_BEGIN}, // Restore
    {652, BEFORE_YOU_BEGIN}, // Export
    {653, BEFORE_YOU_BEGIN}, // Rename Backup Folder
    {727, BEFORE_YOU_BEGIN}, // Delete
    // The shared library, which the program's specifics describe.
    {375, PROGRAM_SPECIFICS},
    {376, PROGRAM_SPECIFICS},
    {377, PROGRAM_SPECIFICS},
    {378, PROGRAM_SPECIFICS},
    {697, PROGRAM_SPECIFICS},
    {699, PROGRAM_SPECIFICS},
    {700, PROGRAM_SPECIFICS},
    {701, PROGRAM_SPECIFICS},
    {702, PROGRAM_SPECIFICS},
    {703, PROGRAM_SPECIFICS},
    {705, PROGRAM_SPECIFICS},
    {706, PROGRAM_SPECIFICS},
    {710, PROGRAM_SPECIFICS},
    {711, PROGRAM_SPECIFICS},
    {725, PROGRAM_SPECIFICS},
    {726, PROGRAM_SPECIFICS},
    {728, PROGRAM_SPECIFICS},
    {731, PROGRAM_SPECIFICS},
    {737, PROGRAM_SPECIFICS}, // Unlock a checklist of the shared library
    {635, PROGRAM_SPECIFICS}, // Confirm File Update: which versions open a saved file
    // Risk scoring systems.
    {255, RISK_SCORING_SYSTEMS}, // Risk Scoring System Conversion
    {615, RISK_SCORING_SYSTEMS}, // Create Risk Scoring System
    {618, RISK_SCORING_SYSTEMS}, // Save As
    {619, RISK_SCORING_SYSTEMS}, // Saving
    {622, RISK_SCORING_SYSTEMS}, // previous versions
    {25839, RISK_SCORING_SYSTEMS}, // Unlock, shared
    {25840, RISK_SCORING_SYSTEMS}, // Unlock
    {25841, RISK_SCORING_SYSTEMS}, // Lock
    {25842, RISK_SCORING_SYSTEMS}, // Overwrite a locked system
    // Attachments, photos, mobile projects and the Resources menu.
    {241, OTHER_FEATURES}, // File Name of an attached document
    {25834, OTHER_FEATURES}, // Photos
    {25835, OTHER_FEATURES}, // Photo
    {25876, OTHER_FEATURES}, // Large File Size
    {25836, OTHER_FEATURES}, // Select Sub-process, for a mobile project
    {386, OTHER_FEATURES}, // Resources Menu
    {428, INFORMATION_WIZARD}, // New Analysis Created
    {640, INFORMATION_WIZARD}, // the steps of the New Analysis wizard
    {175, REPORTS}, // Print Preview
    {1154, REPORTS}, // Page Setup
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

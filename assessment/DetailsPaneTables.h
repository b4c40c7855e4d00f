#pragma once

#include "assessment/PaneControlTable.h"

// The controls of the task and hazard forms, the status, supplementary-information and navigation
// panes, as their base enables, shows and hides them and routes the Edit commands and keys to them.
namespace PaneControls {
// General task form.
constexpr int SUB_PROCESS = 1306;
constexpr int USER = 1307;
constexpr int TASK = 1308;
constexpr int SUB_PROCESS_LABEL = 1309;
constexpr int ALTERNATIVE_METHOD = 2027;
// Hazard form.
constexpr int HAZARD_CATEGORY = 1031;
constexpr int HAZARD = 1030;
constexpr int PHOTOS = 1865;
constexpr int CAUSE = 1306;
constexpr int WORK_WITH_PHOTOS = 1866;
constexpr int VIEW_PHOTOS = 1867;
constexpr int ADD_PHOTOS = 1868;
// Status pane.
constexpr int STATUS = 1295;
constexpr int PERSON = 1030;
constexpr int PERSON_LABEL = 1300;
constexpr int DATE = 1783;
constexpr int COMPLETION_DATE_LABEL = 1301;
constexpr int TARGET_DATE_LABEL = 1304;
constexpr int FREQUENCY = 1241;
constexpr int FREQUENCY_LABEL = 1302;
// Supplementary-information pane.
constexpr int COMMENTS = 1416;
constexpr int REFERENCE = 1307;
constexpr int HYPERLINK = 1308;
// Navigation pane.
constexpr int PREVIOUS_ROW = 1310;
constexpr int PREVIOUS_COLUMN = 1311;
constexpr int NEXT_COLUMN = 1312;
constexpr int NEXT_ROW = 1004;
constexpr int VIEW_RISK_SCORING = 1853;
// Control System Information pane.
constexpr int CONTROL_SYSTEM_NAME = 1854;
constexpr int CONTROL_SYSTEM_DESCRIPTION = 1855;
constexpr int WORK_WITH_CONTROL_SYSTEMS = 1856;
constexpr int CONTROL_SYSTEM_PERSON = 1857;
constexpr int CONTROL_SYSTEM_SPECIFICATION = 1858;
} // namespace PaneControls

CPaneControlTable GeneralTaskFormControls();
CPaneControlTable HazardFormControls();
CPaneControlTable StatusPaneControls();
CPaneControlTable ReferencesPaneControls();
CPaneControlTable NavigationPaneControls();
CPaneControlTable ControlSystemPaneControls();

// The controls of the status pane that depend on the status chosen: the date picker with one of its
// two labels, or the frequency with its label.
struct SStatusControls
{
    bool date = false;
    bool completionLabel = false;
    bool targetLabel = false;
    bool frequency = false;

    bool operator==(const SStatusControls &) const = default;
};

// Complete: the date as the completion date; On-going: the frequency; TBD and Action Item: the date
// as the target date; In-process and no status: none of them.
SStatusControls StatusControlsFor(int status);

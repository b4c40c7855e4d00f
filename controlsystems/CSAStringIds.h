/*
 * Names the numbers under which the control system code looks up its texts with LoadResString and
 * PromptMessage. A number and its entry in the strings file belong together, so changing one
 * without the other shows the wrong text or none.
 */
#pragma once

// Texts of the control-system assessment (resources/strings/controlsystems.txt).
constexpr unsigned IDS_CONFIRM_DELETE_CONTROL_SYSTEM = 1008;
constexpr unsigned IDS_INCOMPATIBLE_METHODS = 1010;
constexpr unsigned IDS_CONFIRM_DELETE_SAFETY_TYPE = 1026;
constexpr unsigned IDS_SAFETY_FUNCTION = 1027;
constexpr unsigned IDS_SAFETY_FUNCTION_EXISTS = 1028;
constexpr unsigned IDS_CONFIRM_DELETE_GROUP = 1040;
constexpr unsigned IDS_CATEGORY = 155;
constexpr unsigned IDS_CATEGORY_EXISTS = 157;
constexpr unsigned IDS_ALL_ASSESSMENTS_CHECKED = 63500;
constexpr unsigned IDS_DIRECT_HAZARDS = 63501;
constexpr unsigned IDS_GROUP_HAZARDS_NOTE = 63502;
constexpr unsigned IDS_GROUP_HAZARD = 63503;
constexpr unsigned IDS_GROUP_HAZARDS = 63504;
constexpr unsigned IDS_EMPTY_LIST = 63505;
constexpr unsigned IDS_TOO_MANY_CONTROL_SYSTEMS = 63506;
constexpr unsigned IDS_NO_METHODS = 63507;

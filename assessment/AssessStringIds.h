#pragma once

// Texts of the assessment grid in the string table (resources/strings/assessment.txt).
constexpr unsigned IDS_ALT_METHOD_YES = 62600;
constexpr unsigned IDS_ALT_METHOD_NO = 62601;
constexpr unsigned IDS_HYPERLINK_TIP = 62602;
constexpr unsigned IDS_ACTION_WORK_WITH_CONTROL_SYSTEMS = 62603;
constexpr unsigned IDS_ACTION_WORK_WITH_PHOTOS = 62604;
constexpr unsigned IDS_ACTION_ADD_PHOTOS = 62605;
constexpr unsigned IDS_ACTION_VIEW_PHOTOS = 62606;
constexpr unsigned IDS_CONTROL_SYSTEM_SET = 62607;
constexpr unsigned IDS_CONTROL_SYSTEM_COUNT = 62608;
constexpr unsigned IDS_NO_CONTROL_SYSTEMS = 62609;
constexpr unsigned IDS_NOT_AVAILABLE = 62610;
// Why a typed or pasted value was not taken as given.
constexpr unsigned IDS_PASTE_CUT_TO_LIMIT = 62620;
constexpr unsigned IDS_DATE_FORM = 62621;
// The status names as a choice list, index = status code.
constexpr unsigned IDS_STATUS_CHOICES = 196;
// The page's buttons and what is still to come.
constexpr unsigned IDS_FILTER_TIP = 643;
constexpr unsigned IDS_ZOOM_TIP = 811;
constexpr unsigned IDS_CONTROL_SYSTEMS_LATER = 62664;
// The risk factor and safeguard grids and the risk scoring system view.
constexpr unsigned IDS_RISK_SYSTEM_VIEW = 444;
constexpr unsigned IDS_VIEW_RISK_SYSTEM_TIP = 1000;
constexpr unsigned IDS_RISK_SYSTEM_INFO = 62685;
// How the spelling check of the grid ended.
constexpr unsigned IDS_SPELL_NO_TEXT_CELLS = 62690;
constexpr unsigned IDS_SPELL_NO_CELLS_SELECTED = 62691;
constexpr unsigned IDS_SPELL_SELECTION_COMPLETE = 62692;

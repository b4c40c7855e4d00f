#pragma once

// Command numbers of the main window's menus and toolbars.
namespace FrameCommands {
constexpr int NEW = 57600;
constexpr int OPEN = 57601;
constexpr int SAVE = 57603;
constexpr int SAVE_AS = 57604;
constexpr int PRINT_SETUP = 57606;
constexpr int MRU_FIRST = 57616; // recent files 1-8
constexpr int MRU_LAST = 57623;
constexpr int UNDO = 57643;
constexpr int REDO = 57644;
constexpr int EDIT_COPY = 57634;
constexpr int EDIT_CUT = 57635;
constexpr int FIND = 57636;
constexpr int EDIT_PASTE = 57637;
constexpr int REPLACE = 57641;
constexpr int SELECT_ALL = 57642;
constexpr int FIND_NEXT = 32924;
constexpr int SORT_ASCENDING = 32939;
constexpr int SORT_DESCENDING = 32940;
constexpr int RESET_ORDER = 32952;
constexpr int COPY_ROW = 33217;
constexpr int PASTE_ROW = 33219;
constexpr int ABOUT = 57664;
constexpr int EXIT = 57665;
constexpr int HELP_TOPICS = 57671;
constexpr int CLOSE = 32793;
constexpr int PROPERTIES = 32771;
constexpr int OPTIONS = 32772;
constexpr int REPORTS = 32773;
constexpr int COMPARE_VERSIONS = 32838;
constexpr int LIBRARY_NETWORK_UPDATE = 32877;
constexpr int DYNAMIC_CHECKLISTS = 32878;
constexpr int RISK_SCORING_SYSTEMS = 32879;
constexpr int SHOW_ATTACHMENT_PROPERTIES = 32890;
constexpr int HIDDEN_ITEMS = 32906;
constexpr int VISIT_WEB_SITE = 32898;
constexpr int PRODUCT_PAGE = 32899;
constexpr int HOW_TO_ORDER = 32900;
constexpr int TOOLKIT = 32903;
constexpr int CHECKLIST_DISPLAY = 32907;
constexpr int RISK_SYSTEM_DISPLAY = 32908;
constexpr int PRODUCT_UPDATES = 32926;
constexpr int LOCATE_SELECTED = 32931;
// The assessment page's grid filter, zoom and the panes under its grid.
constexpr int FILTER = 32943;
constexpr int ADD_TO_FILTER = 32944;
constexpr int FILTER_BY_SELECTED = 32945;
constexpr int REMOVE_FROM_FILTER = 32946;
constexpr int CLEAR_FILTER = 32947;
constexpr int NAVIGATION_PANE = 32953;
constexpr int GRID_ZOOM = 32973;
constexpr int DETAILS_PANE = 32974;
constexpr int ATTACHMENTS_TOOLBAR = 32951;
constexpr int TUTORIAL = 32989;
constexpr int ATTACHMENTS_BUTTON = 32990;
constexpr int ADD_ATTACHMENT = 32991;
constexpr int ATTACHMENT_FIRST = 32992; // the first 20 attachments by name
constexpr int ATTACHMENT_LAST = 33011;
constexpr int LIBRARY_UPDATES = 33023;
constexpr int LIBRARY_CONFIGURE = 33024;
constexpr int RESOURCES_CUSTOMIZE = 33166;
constexpr int SPELLING = 33211;
constexpr int PROCESS_FLOWCHART = 33214;
constexpr int CONTROL_SYSTEM_ASSESSMENT = 33215;
constexpr int RISK_SCORING_WINDOW = 33220;
constexpr int PHOTOS = 33235;
constexpr int IMPORT_MOBILE = 33252;
constexpr int EXPORT_MOBILE = 33253;
constexpr int HELP_VIDEO_FIRST = 33267;
constexpr int HELP_VIDEO_LAST = 33287;
constexpr int SEND_FEEDBACK = 33288;
constexpr int ALT_METHOD_FLOWCHART = 33296;
constexpr int HAZARDOUS_ENERGY_FLOWCHART = 33297;
constexpr int STANDARD_TOOLBAR = 59392;
constexpr int STATUS_BAR = 59393;
// The reduced start-up menu: inert titles.
constexpr int INERT = 65535;
constexpr int REDUCED_RESOURCES = 33032;
constexpr int REDUCED_TOOLS = 33210;

constexpr int MAX_MENU_ATTACHMENTS = 20;
} // namespace FrameCommands

// The frame's private messages, as event types posted to it.
namespace FrameEvents {
constexpr int RISKSYSTEM_CHECK = 1000 + 101;
constexpr int RUN_UPDATE = 1000 + 102;
constexpr int SPLASH_DONE = 1000 + 103;
} // namespace FrameEvents

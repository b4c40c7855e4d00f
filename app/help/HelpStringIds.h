#pragma once

// Texts of the help module (resources/strings/help.txt).
constexpr unsigned IDS_HELP_FOLDER = 369;
constexpr unsigned IDS_HELP_TOPIC_FAILED = 388;
constexpr unsigned IDS_DOCUMENT_LAUNCH_FAILED = 724;
constexpr unsigned IDS_VIDEO_FOLDER = 1041;
constexpr unsigned IDS_URL_PRODUCT_PAGE = 62000;
constexpr unsigned IDS_URL_HOME_PAGE = 62001;
constexpr unsigned IDS_URL_FEEDBACK_PAGE = 62002;
constexpr unsigned IDS_URL_SOCIETY_PAGE = 62003;
constexpr unsigned IDS_NO_WEB_ADDRESS = 62004;
constexpr unsigned IDS_CONFIRM_SHELL_OPEN = 62005;
constexpr unsigned IDS_CONTEXT_WIZARD_BACK = 62010;
constexpr unsigned IDS_CONTEXT_WIZARD_NEXT = 62011;
constexpr unsigned IDS_CONTEXT_WIZARD_FINISH = 62012;
constexpr unsigned IDS_CONTEXT_SHEET_OK = 62013;
constexpr unsigned IDS_CONTEXT_SHEET_CANCEL = 62014;
constexpr unsigned IDS_FLOWCHART_PROCESS = 62020;
constexpr unsigned IDS_FLOWCHART_ALTERNATIVE_METHOD = 62021;
constexpr unsigned IDS_FLOWCHART_HAZARDOUS_ENERGY = 62022;
constexpr unsigned IDS_HELP_WINDOW_CAPTION = 62023;
constexpr unsigned IDS_HELP_BACK = 62024;
constexpr unsigned IDS_HELP_FORWARD = 62025;
constexpr unsigned IDS_HELP_HOME = 62026;
constexpr unsigned IDS_VIEWER_CLOSE = 62027;
constexpr unsigned IDS_PAGE_NOT_INSTALLED = 62028;
constexpr unsigned IDS_HELP_TOPIC_UNKNOWN = 62029;

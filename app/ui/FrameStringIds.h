#pragma once

// Texts of the main window in the string table (resources/strings/frame.txt).
constexpr unsigned IDS_APP_TITLE_TEXT = 57344;
constexpr unsigned IDS_FRAME_ADD_ATTACHMENT_TITLE = 374;
constexpr unsigned IDS_FRAME_AUTO_SAVE_QUESTION = 453;
constexpr unsigned IDS_FRAME_ATTACHMENT_NOT_OPENED = 62202;
constexpr unsigned IDS_FRAME_CHECKLIST_NOT_SAVED_AT_EXIT = 62204;
constexpr unsigned IDS_FRAME_CHECKLIST_AUTO_SAVE_FAILED = 62205;
constexpr unsigned IDS_FRAME_READY = 62206;
constexpr unsigned IDS_FRAME_CHECKLIST_NOT_SAVED_FOR_LIBRARY = 62207;

#pragma once

// Texts of the start-up dialogs and the About box in the string table (resources/strings/dialogs.txt).
// The program's name as titles show it; the product name written into analyses keeps its own spelling.
constexpr unsigned IDS_PROGRAM_NAME = 57344;
constexpr unsigned IDS_NEED_ASSESSMENT_NAME = 292;
constexpr unsigned IDS_WAIT_SECONDS = 454;
constexpr unsigned IDS_CONFIRM_WELCOME_OFF = 722;
constexpr unsigned IDS_SELECT_RECENT_FILE = 726;

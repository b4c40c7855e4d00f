#pragma once

// Texts of the alternative method's control-system and task lists (resources/strings/altmethodlists.txt).
constexpr unsigned IDS_AM_INCOMPLETE = 63800;
constexpr unsigned IDS_AM_NO_TASKS = 63801;
constexpr unsigned IDS_AM_CLEAR_TAG = 63802;
constexpr unsigned IDS_AM_CONFIRM_DELETE_TASK = 63803;
constexpr unsigned IDS_AM_SELECT_CONTROL_SYSTEM_FILE = 63804;

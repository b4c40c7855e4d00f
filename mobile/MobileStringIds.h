#pragma once

// Texts of the mobile project exchange (resources/strings/mobile.txt).
constexpr unsigned IDS_MOBILE_FILTER = 1015;
constexpr unsigned IDS_IMPORT_MOBILE_TITLE = 1016;
constexpr unsigned IDS_RISK_ONLY_COMPATIBLE = 1018;
constexpr unsigned IDS_TR3_COMPATIBLE = 1019;
constexpr unsigned IDS_RISK_SYSTEM_INCOMPATIBLE = 1020;
constexpr unsigned IDS_EXPORT_MOBILE_TITLE = 1022;
constexpr unsigned IDS_SELECT_SUB_PROCESS_TEXT = 1884;
constexpr unsigned IDS_MOBILE_NEWER_SCHEMA = 63600;
constexpr unsigned IDS_MOBILE_UNSUPPORTED = 63601;
constexpr unsigned IDS_MOBILE_NOT_VALID = 63602;
constexpr unsigned IDS_MOBILE_PHOTO_FAILED = 63603;
constexpr unsigned IDS_MOBILE_EXPORTED = 63604;
constexpr unsigned IDS_MOBILE_EXPORT_FAILED = 63605;
constexpr unsigned IDS_COMPATIBILITY_TITLE = 63606;
constexpr unsigned IDS_INCOMPATIBLE_TITLE = 63607;
constexpr unsigned IDS_MOBILE_CHARACTERS_LOST = 63608;
constexpr unsigned IDS_MOBILE_TOO_LARGE = 63609;
constexpr unsigned IDS_EXPORTED_TITLE = 63508;
constexpr unsigned IDS_EXPORT_FAILED_TITLE = 63509;
constexpr unsigned IDS_SELECT_SUB_PROCESS_CAPTION = 63510;
constexpr unsigned IDS_SUB_PROCESSES_ROOT = 63511;
constexpr unsigned IDS_SELECT_BUTTON = 63512;

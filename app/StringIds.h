/*
 * Holds the numbers by which the application's code looks up its messages; each must match its
 * entry in the string table, so a number changed here has to change there too.
 */
#pragma once

// Texts of the application shell in the string table (resources/strings/app.txt).
constexpr unsigned IDS_APP_TITLE = 57344;
constexpr unsigned IDS_APP_PRINT_TEXT_USAGE = 60104;
constexpr unsigned IDS_APP_PRINT_TEXT_OVER_ANALYSIS = 60105;
constexpr unsigned IDS_APP_PRINT_TEXT_NOT_WRITTEN = 60106;
constexpr unsigned IDS_APP_NO_DISPLAY = 60107;
constexpr unsigned IDS_APP_CHECKLIST_KEPT = 60108;
constexpr unsigned IDS_APP_PRINT_TEXT_NOT_A_FILE = 60109;
constexpr unsigned IDS_APP_PRINT_TEXT_NO_ANALYSIS = 60110;
constexpr unsigned IDS_APP_OPEN_FAILED = 60111;
constexpr unsigned IDS_APP_NEWER_RECORD = 60112;
constexpr unsigned IDS_APP_USAGE = 60113;

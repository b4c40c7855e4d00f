#pragma once

// Texts of the risk scoring system dialogs in the string table (resources/strings/riskscoringui.txt).
constexpr unsigned IDS_RSS_NAME_TAKEN = 420;
constexpr unsigned IDS_RSS_PASSWORDS_DIFFER = 1029;
constexpr unsigned IDS_RSS_WRONG_PASSWORD = 1032;

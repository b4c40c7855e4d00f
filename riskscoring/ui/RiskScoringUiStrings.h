/*
 * Names the string table entries that the scoring system dialogs show as button captions,
 * questions and error messages. The numbers are keys into that table, so a constant and its entry
 * must change together.
 */
#pragma once

// Texts of the risk scoring system dialogs in the string table (resources/strings/riskscoringui.txt).
constexpr unsigned IDS_RSS_CONFIRM_SET_DEFAULT = 417;
constexpr unsigned IDS_RSS_CONFIRM_DELETE = 418;
constexpr unsigned IDS_RSS_NOT_DELETED = 419;
constexpr unsigned IDS_RSS_NAME_TAKEN = 420;
constexpr unsigned IDS_RSS_NOT_CREATED = 421;
// The captions form pairs: UpdateButtons shows one of each pair, depending on the selected row's
// flags.
constexpr unsigned IDS_RSS_LOCK = 757;
constexpr unsigned IDS_RSS_UNLOCK = 758;
constexpr unsigned IDS_RSS_SET_READ_ONLY = 759;
constexpr unsigned IDS_RSS_CLEAR_READ_ONLY = 760;
constexpr unsigned IDS_RSS_PASSWORDS_DIFFER = 1029;
constexpr unsigned IDS_RSS_WRONG_PASSWORD = 1032;
constexpr unsigned IDS_RSS_CONFIRM_DELETE_LOCKED = 1033;
constexpr unsigned IDS_RSS_PROTECTED_READ_ONLY = 1037;
constexpr unsigned IDS_RSS_PROTECTED_LOCKED = 1038;
constexpr unsigned IDS_RSS_PROTECTED_CAPTION = 62775;

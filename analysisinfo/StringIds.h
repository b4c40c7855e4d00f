/*
 * Names the string table numbers of the analysis information's texts, for use with PromptMessage
 * and LoadResString. Each number must agree with its entry in the table, or another text appears.
 */
#pragma once

// Texts of the analysis information in the string table (resources/strings/analysisinfo.txt).
constexpr unsigned IDS_ALL_USERS = 139;
constexpr unsigned IDS_COMMON_TASKS = 141;
constexpr unsigned IDS_NAME_REQUIRED = 292;
constexpr unsigned IDS_ANALYSTS_TOO_LONG = 306;
constexpr unsigned IDS_FORMS_FOLDER = 371;
constexpr unsigned IDS_ADD_FILE_ATTACHMENT = 374;
constexpr unsigned IDS_ALL_SUBPROCESSES = 413;
constexpr unsigned IDS_FORM_ATTACHMENT_ERROR = 383;
constexpr unsigned IDS_WORD_NOT_AVAILABLE = 389;
constexpr unsigned IDS_ADD_DROPPED_ATTACHMENT = 392;
constexpr unsigned IDS_COVER_SUFFIX = 396;
constexpr unsigned IDS_NO_ASSOCIATED_APPLICATION = 400;
constexpr unsigned IDS_DELETE_RISK_SYSTEM = 418;
constexpr unsigned IDS_RISK_SYSTEM_NOT_DELETED = 419;
// RiskSystemSaveAs returns this for a usable name that is already taken, and
// IDS_RISK_SYSTEM_NAME_INVALID for one that cannot name a file.
constexpr unsigned IDS_RISK_SYSTEM_NAME_TAKEN = 420;
constexpr unsigned IDS_RISK_SYSTEM_NOT_CREATED = 421;
constexpr unsigned IDS_CHANGE_ACTIVE_RISK_SYSTEM = 425;
constexpr unsigned IDS_REVERT_RISK_SYSTEM = 426;
constexpr unsigned IDS_FORM_NOT_FOUND = 477;
constexpr unsigned IDS_FORM_NOT_SELECTED = 481;
constexpr unsigned IDS_REMOVE_ATTACHMENT = 557;
// SRiskSystemLockButtons::Of takes one caption from this pair and one from the read-only pair
// below, each naming what a click will do.
constexpr unsigned IDS_LOCK = 757;
constexpr unsigned IDS_UNLOCK = 758;
constexpr unsigned IDS_SET_READ_ONLY = 759;
constexpr unsigned IDS_CLEAR_READ_ONLY = 760;
// ProtectedRiskSystemMessage returns this or the next id and uses 0 for "not protected", so
// neither may be 0.
constexpr unsigned IDS_RISK_SYSTEM_READ_ONLY = 1035;
constexpr unsigned IDS_RISK_SYSTEM_LOCKED = 1036;

// Texts of our own.
constexpr unsigned IDS_SELECT_TEMPLATE = 62700;
constexpr unsigned IDS_GUIDE_ME_NEEDS_TEMPLATE = 62701;
constexpr unsigned IDS_RISK_SYSTEM_NOT_LOADED = 62702;
constexpr unsigned IDS_RISK_SYSTEM_TOO_NEW = 62703;
constexpr unsigned IDS_FORM_NOT_COPIED = 62704;
constexpr unsigned IDS_ATTACHMENTS_NOT_ADDED = 62711;
constexpr unsigned IDS_ATTACHMENT_NOT_ADDED_LINE = 62712;
constexpr unsigned IDS_ATTACHMENT_GONE = 62713;
constexpr unsigned IDS_ATTACHMENT_NOT_COPIED = 62714;
constexpr unsigned IDS_RISK_SYSTEM_NAME_INVALID = 62760;

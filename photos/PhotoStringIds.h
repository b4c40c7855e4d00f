#pragma once

// Texts of the photo dialogs and of the photo requests of a hazard (resources/strings/photos.txt).
constexpr unsigned IDS_DELETE_PHOTO_SET = 1013;
constexpr unsigned IDS_DELETE_PHOTO = 1014;
constexpr unsigned IDS_NO_PHOTO_SET = 63400;
constexpr unsigned IDS_NO_PHOTOS = 63401;
constexpr unsigned IDS_NO_PHOTO_SET_CAPTION = 63415;
constexpr unsigned IDS_NO_PHOTOS_CAPTION = 63416;
constexpr unsigned IDS_ASSOCIATED_HAZARD = 63402;
constexpr unsigned IDS_ASSOCIATED_HAZARDS = 63403;
constexpr unsigned IDS_PLACEHOLDER_NO_SETS = 63404;
constexpr unsigned IDS_PLACEHOLDER_NO_PHOTOS = 63405;
constexpr unsigned IDS_NO_ITEMS = 63406;
constexpr unsigned IDS_PICTURE_UNREADABLE = 63407;
constexpr unsigned IDS_LARGE_FILE_1 = 63410;
constexpr unsigned IDS_LARGE_FILE_2 = 63411;
constexpr unsigned IDS_LARGE_FILE_3 = 63412;
constexpr unsigned IDS_LARGE_FILE_ALWAYS = 63413;
constexpr unsigned IDS_PHOTO_NOT_OPENED = 63414;
// Photos that adding could not take.
constexpr unsigned IDS_NO_FREE_PICTURE_NUMBER = 62666;
constexpr unsigned IDS_PHOTOS_NOT_ADDED = 62667;

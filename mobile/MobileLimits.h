#pragma once

#include <QString>

#include "mobile/MobileStringIds.h"

// What a mobile project package may hold, in one table that both sides read: the import refuses a
// package past any limit but the photos' before it spends memory or disk on it (no project comes near
// them), and the export checks the package it built against the same table before it writes it, so
// that it never writes a package its own import refuses or takes in only partly.

// In the order the import meets them.
enum class EMobileLimit
{
    Entries, // files in the package
    EntryBytes, // bytes of one file
    PackageBytes, // bytes of all files together
    ProjectFileBytes, // bytes of "quillestra.xml"
    Depth, // levels of nested elements
    Elements, // elements of the project file
    Items, // users, tasks and hazards together
    Photos, // photos attached: an analysis numbers at most 999; the import leaves out the rest
};

constexpr int MAX_PACKAGE_ENTRIES = 4096;
constexpr qint64 MAX_PACKAGE_ENTRY_BYTES = qint64(64) << 20;
constexpr qint64 MAX_PACKAGE_BYTES = qint64(1) << 30;
// What the largest project the other limits let an import keep needs: 2,000 items with every text
// at the length its field keeps (some 2.8 million characters), each character escaped in five bytes
// ("&amp;"), and the markup of 50,000 elements: some 15 MB.
constexpr qint64 MAX_PROJECT_FILE_BYTES = qint64(16) << 20;
// A project nests 9 levels (quillestra/Users/User/Tasks/Task/Hazards/Hazard/StatusDate/Day), and a
// project of a thousand hazards, each with a photo, holds some 20,000 elements; reading each costs
// time and memory however few bytes a package spends on it.
constexpr int MAX_XML_DEPTH = 32;
constexpr int MAX_XML_ELEMENTS = 50000;
// A mobile project holds a few hundred users, tasks and hazards; each costs time and memory.
constexpr int MAX_IMPORTED_ITEMS = 2000;
// The photo numbers of an analysis (MAX_PHOTO_NUMBER of the photo sets).
constexpr int MAX_IMPORTED_PHOTOS = 999;

struct SMobileLimit
{
    EMobileLimit limit;
    qint64 maximum;
    bool bytes; // amounts are sizes
    unsigned labelId; // what is counted: "Files in the package"
};

inline constexpr SMobileLimit MOBILE_LIMITS[] = {
    {EMobileLimit::Entries, MAX_PACKAGE_ENTRIES, false, IDS_LIMIT_ENTRIES},
    {EMobileLimit::EntryBytes, MAX_PACKAGE_ENTRY_BYTES, true, IDS_LIMIT_ENTRY_BYTES},
    {EMobileLimit::PackageBytes, MAX_PACKAGE_BYTES, true, IDS_LIMIT_PACKAGE_BYTES},
    {EMobileLimit::ProjectFileBytes, MAX_PROJECT_FILE_BYTES, true, IDS_LIMIT_PROJECT_FILE_BYTES},
    {EMobileLimit::Depth, MAX_XML_DEPTH, false, IDS_LIMIT_DEPTH},
    {EMobileLimit::Elements, MAX_XML_ELEMENTS, false, IDS_LIMIT_ELEMENTS},
    {EMobileLimit::Items, MAX_IMPORTED_ITEMS, false, IDS_LIMIT_ITEMS},
    {EMobileLimit::Photos, MAX_IMPORTED_PHOTOS, false, IDS_LIMIT_PHOTOS},
};

const SMobileLimit &GetMobileLimit(EMobileLimit limit);

// The limit's name and its maximum: "Files in the package: more than 4096", as a refusal names it.
QString DescribeMobileLimit(EMobileLimit limit);
// The amount a package would hold past the limit and by how much: "Photos: 1200, 201 more than a
// mobile project may hold (999)".
QString DescribePastMobileLimit(EMobileLimit limit, qint64 amount);

// Logs the refusal of what ("package", "project file") past the limit, naming it.
void WarnPastMobileLimit(const char *what, EMobileLimit limit);

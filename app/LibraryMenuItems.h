#pragma once

#include <QString>

#include <optional>

class CDynamicChecklist;
class CLibraryCatalog;
class CRiskModel;
class CRiskModelBase;

// The Library menu's two display items: the name of the active checklist and of the risk scoring
// system in use, with the read-only and locked marks of that file, which choose the item's image. With
// an analysis open they name what the analysis works with; with none, the library's choices (settings
// 103 "Active Dictionary" and 104 "Default Risk Model"). No value: the library does not hold the file
// named, and the item keeps the text and image it shows.
struct SLibraryMenuItem
{
    QString text;
    bool readOnly = false;
    bool locked = false;

    bool operator==(const SLibraryMenuItem &) const = default;
};

// The open analysis's checklist by its file name; else the active checklist setting's, the loaded
// checklist's file name when it is that one, otherwise the catalogue's name for it.
std::optional<SLibraryMenuItem> ChecklistDisplayItem(
    bool analysisOpen, const CDynamicChecklist &checklist, CLibraryCatalog &catalog);

// The open analysis's system by its name; else the default system's name (setting 104 without its
// extension), when it is the current system (shown unmarked) or the catalogue holds it.
std::optional<SLibraryMenuItem> RiskSystemDisplayItem(
    const CRiskModelBase *analysisSystem, const CRiskModel *currentSystem, CLibraryCatalog &catalog);

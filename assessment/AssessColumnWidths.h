#pragma once

class CAssessmentGrid;
class CGridCore;
class CSettingsStore;

// The widths of the assessment grid's columns. The grid keeps them at 100% whatever its zoom, so the
// widths the user leaves are stored (setting 132, by column id) as 100% widths. The guide strip above
// the grid repeats its leading columns: they take the grid's widths while the grid shows at 100%, and
// again when it comes back to 100% from another zoom.
namespace AssessColumnWidths {
// The guide strip's column col (0 to its column count) takes the grid's width when the grid shows at
// 100%; true when the width changed.
bool FollowColumn(const CGridCore &grid, CGridCore &guide, int col);
// Every column of the guide strip takes the grid's width; true when any changed.
bool RestoreGuide(const CGridCore &grid, CGridCore &guide);
// Stores the width of every column that is not hidden under its column id.
void Save(const CGridCore &grid, const CAssessmentGrid &assess, CSettingsStore &store);
} // namespace AssessColumnWidths

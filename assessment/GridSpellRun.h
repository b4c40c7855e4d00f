#pragma once

class CAssessColumnRegistry;
class CAssessmentGrid;
class CGridCore;
class QWidget;
struct SGridRange;

// How a spelling check of the grid ended.
struct SGridSpellRun
{
    // A whole-grid pass that had text to check: the check over all pages goes on from it. Not for the
    // selected cells, nor for a grid with no text, where the notice ends the check over all pages.
    bool goesOn = false;
    bool cancelled = false;
    bool problems = false; // the user was asked about at least one word
};

// The spelling check of the assessment grid's free-text cells: the whole grid from the current cell,
// or the selected cells when several are selected. With fromOtherPage (the check over all pages came
// from another page), or while the current cell is still fillCell, the one the last fill chose, the
// whole grid from the top of its first text column. A cell whose word is reviewed is marked and made current;
// corrected texts are written as if typed, so that they reach the hazards, unless the cell refuses
// them, which the user is told and asked again. Tells the user when there was no text to check, and
// how a check of selected cells ended unless the user cancelled.
SGridSpellRun RunGridSpelling(QWidget *parent,
    CGridCore &grid,
    const CAssessmentGrid &columns,
    const CAssessColumnRegistry &registry,
    bool fromOtherPage,
    const SGridRange &fillCell);

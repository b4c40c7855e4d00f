#pragma once

class CAssessColumnRegistry;
class CAssessmentGrid;
class CGridCore;
class QWidget;

// How a spelling check of the grid ended.
struct SGridSpellRun
{
    bool wholeGrid = false; // false: the selected cells, whose check is not part of the one over all pages
    bool cancelled = false;
    bool problems = false; // the user was asked about at least one word
};

// The spelling check of the assessment grid's free-text cells: the whole grid from the current cell,
// or the selected cells when several are selected; with fromTop (the check over all pages came from
// another page) the whole grid from the top. A cell whose word is reviewed is marked and made current;
// corrected texts are written as if typed, so that they reach the hazards, unless the cell refuses
// them, which the user is told and asked again. Tells the user when there was no text to check, and
// how a check of selected cells ended unless the user cancelled.
SGridSpellRun RunGridSpelling(QWidget *parent,
    CGridCore &grid,
    const CAssessmentGrid &columns,
    const CAssessColumnRegistry &registry,
    bool fromTop);

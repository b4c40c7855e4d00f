#pragma once

class CAssessColumnRegistry;
class CAssessmentGrid;
class CGridCore;
class QWidget;

// The spelling check of the assessment grid's free-text cells, run from the page's Spelling command:
// the whole grid from the current cell (from the top when fromTop), or the selected cells when
// several are selected. A cell whose word is reviewed is marked and made current; corrected texts
// are written as if typed, so that they reach the hazards. Tells the user how it ended unless the
// user cancelled; true when the whole grid was checked without a cancel, so that a check over all
// pages may go on with the next page.
bool RunGridSpelling(QWidget *parent,
    CGridCore &grid,
    const CAssessmentGrid &columns,
    const CAssessColumnRegistry &registry,
    bool fromTop);

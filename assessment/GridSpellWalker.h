#pragma once

#include <QString>

#include <functional>
#include <vector>

// The grid as the spelling check sees it: its size, which columns hold free text to check, and the
// cells' texts. Rows and columns count from 1; hidden rows are cells like any other.
class IGridSpellTarget
{
public:
    virtual ~IGridSpellTarget() = default;
    virtual int GetRowCount() const = 0;
    virtual int GetColCount() const = 0;
    virtual bool IsCheckedColumn(int col) const = 0;
    virtual QString GetCellText(int row, int col) const = 0;
    // Writes corrected text as if the user had typed it, so that it reaches the analysis. False when the
    // cell refuses the text (the user was told why): it keeps its text and is asked about again.
    virtual bool WriteCellText(int row, int col, const QString &text) = 0;
    // Marks the cell while its problem is reviewed (made current and scrolled into view), or unmarks it.
    virtual void MarkProblemCell(int row, int col, bool mark) = 0;
};

// Checks one text; showProblem runs before the user is asked about a word. False when the user
// cancelled or no check is possible: the run ends and the text is not used.
using GridSpellCheck = std::function<bool(QString &text, const std::function<void()> &showProblem)>;

struct SGridSpellCounts
{
    int visited = 0; // cells of checked columns, empty ones included
    int withText = 0; // of those, the cells that had text to check
    int changed = 0;
    int problems = 0;
};

// What the page does once a pass over its grid is over.
struct SGridSpellEnd
{
    bool nothingToCheck = false; // tell the user no cell had text to check
    bool cancelled = false; // no closing message
};

// Walks the checked cells of the assessment grid, checks their texts and writes the corrected ones
// back. A whole-grid pass starts at the current cell, runs to the end of the last column and wraps
// around to stop just above where it began, so that every checked cell is visited once.
class CGridSpellWalker
{
public:
    CGridSpellWalker(IGridSpellTarget &target, GridSpellCheck check);

    // The checked cells from (startRow, startCol) to (endRow, endCol) (endCol 0: the last column). In a
    // rectangle the rows of every column run from startRow to endRow; otherwise the first column runs
    // from startRow, the last up to endRow and those between them whole. False when the user cancelled.
    bool CheckRange(int startRow, int startCol, int endRow, int endCol, bool rectangle);

    // The whole grid from the current cell, or from the top of the first checked column when the
    // current cell is only the one the page remembered.
    SGridSpellEnd CheckWholeGrid(int currentRow, int currentCol, bool fromTop);
    // Each range of a selection of several cells as a rectangle; a cancel stops only its range.
    struct SRange
    {
        int top, left, bottom, right;
    };
    SGridSpellEnd CheckRanges(const std::vector<SRange> &ranges);

    const SGridSpellCounts &GetCounts() const { return m_counts; }

private:
    // False when the user cancelled.
    bool CheckCell(int row, int col);
    int FirstCheckedColumn() const;

    IGridSpellTarget &m_target;
    GridSpellCheck m_check;
    SGridSpellCounts m_counts;
};

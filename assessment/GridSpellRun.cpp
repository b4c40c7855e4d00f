/*
 * Runs the spelling check on the assessment grid by joining three parts: an adapter that gives the
 * walker the grid's cells, the walker that visits them, and the call that checks one text. The run
 * picks either the selected cells or the whole grid, then reports the end to the user and the
 * caller. During a check the walker calls back into the adapter to mark a cell, unmark it and
 * write its corrected text, in that order.
 */
#include "assessment/GridSpellRun.h"

#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessStringIds.h"
#include "assessment/AssessmentGrid.h"
#include "assessment/GridSpellWalker.h"
#include "core/services/Prompt.h"
#include "platform/grid/GridCore.h"
#include "spelling/SpellingManager.h"
#include "spelling/StringIds.h"

namespace {

// The marked cell's colours: the selection colours of the grid, so that it stands out over any row
// colour.
constexpr GridColor PROBLEM_INTERIOR = 0x0078D7;
constexpr GridColor PROBLEM_TEXT = 0xFFFFFF;
// "Please enter no more than %1 characters."
constexpr unsigned IDS_TEXT_TOO_LONG = 61715;

class CPageGridTarget final : public IGridSpellTarget
{
public:
    CPageGridTarget(CGridCore &grid, const CAssessmentGrid &columns, const CAssessColumnRegistry &registry)
        : m_grid(grid)
        , m_columns(columns)
        , m_registry(registry)
    {
    }

    int GetRowCount() const override { return m_grid.GetRowCount(); }
    int GetColCount() const override { return m_grid.GetColCount(); }
    bool IsCheckedColumn(int col) const override
    {
        // An id of 0 or below, a read-only column, the hyperlink column and columns not edited as
        // text are passed over.
        const int id = m_columns.GetColumnIdAt(col);
        return id > 0 && id != AssessColumn::HYPERLINK && m_registry.GetEditKind(id) == AssessEditKind::TEXT
            && !m_registry.IsReadOnly(id);
    }
    QString GetCellText(int row, int col) const override { return m_grid.GetValue(row, col); }
    bool WriteCellText(int row, int col, const QString &text) override
    {
        // A typed text never goes past the cell's limit, and a correction is no different.
        const int limit = m_grid.GetBaseComposedStyle(row, col).maxLength.value_or(0);
        // A limit of 0, also taken when the style sets none, means unlimited. With a limit of 50,
        // a text of 51 characters is refused before an edit begins, and the walker then checks the
        // stored text again.
        if (limit > 0 && text.size() > limit) {
            PromptMessage(
                IDS_TEXT_TOO_LONG, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, {QString::number(limit)});
            return false;
        }
        // Begin, report and end keep this order so that the text goes in as one user edit.
        m_grid.BeginUserEdit(row, col);
        m_grid.ReportControlChange(row, col, text);
        m_grid.EndUserEdit(true, text);
        return true;
    }
    void MarkProblemCell(int row, int col, bool mark) override
    {
        // The mark is no change of the analysis: nothing of it may be undone.
        const bool recording = m_grid.SetUndoRecording(false);
        const SGridRange cell = SGridRange::Cell(row, col);
        if (mark) {
            const SGridStyle own = m_grid.GetCellStyle(row, col);
            m_savedInterior = own.interior;
            m_savedText = own.textColor;
            SGridStyle marked;
            marked.interior = PROBLEM_INTERIOR;
            marked.textColor = PROBLEM_TEXT;
            m_grid.SetStyleRange(cell, marked);
            m_grid.SetCurrentCell(row, col, 0, true);
        } else {
            // Each colour goes into one of two styles: a saved one to be set again, an unsaved one
            // to be removed. With only an interior saved, restore holds the interior and remove
            // holds textColor, where the 0 just makes the field non-empty.
            SGridStyle restore, remove;
            (m_savedInterior ? restore.interior : remove.interior) = m_savedInterior.value_or(0);
            (m_savedText ? restore.textColor : remove.textColor) = m_savedText.value_or(0);
            if (!restore.IsEmpty())
                m_grid.SetStyleRange(cell, restore);
            if (!remove.IsEmpty())
                m_grid.SetStyleRange(cell, remove, GridStyleMode::Remove);
        }
        // Puts back the earlier state instead of switching recording on, in case it was already
        // off.
        m_grid.SetUndoRecording(recording);
    }

private:
    CGridCore &m_grid;
    const CAssessmentGrid &m_columns;
    const CAssessColumnRegistry &m_registry;
    // Taken from the cell's style on marking and used on unmarking; empty means that style set no
    // such colour, so it has to be removed, not written.
    std::optional<GridColor> m_savedInterior;
    std::optional<GridColor> m_savedText;
};

} // namespace

SGridSpellRun RunGridSpelling(QWidget *parent,
    CGridCore &grid,
    const CAssessmentGrid &columns,
    const CAssessColumnRegistry &registry,
    bool fromOtherPage,
    const SGridRange &fillCell)
{
    CPageGridTarget target(grid, columns, registry);
    // Every result but Done ends the walk as a cancel.
    CGridSpellWalker walker(target, [parent](QString &text, const std::function<void()> &showProblem) {
        return CheckTextSpelling(parent, text, showProblem) == SpellCheckRun::Done;
    });
    const QList<SGridRange> selected = grid.GetSelectionOrCurrent();
    int cells = 0;
    // Both ends of a range count: rows 2 to 4 by columns 3 to 5 give 9 cells.
    for (const SGridRange &range : selected)
        cells += (range.bottom - range.top + 1) * (range.right - range.left + 1);
    const unsigned exclamation = PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING;
    SGridSpellRun run;
    if (cells > 1 && !fromOtherPage) {
        std::vector<CGridSpellWalker::SRange> ranges;
        for (const SGridRange &range : selected)
            ranges.push_back({range.top, range.left, range.bottom, range.right});
        const SGridSpellEnd end = walker.CheckRanges(ranges);
        if (end.nothingToCheck)
            PromptTitledMessage(IDS_SPELLING_COMPLETE_CAPTION, IDS_SPELL_NO_CELLS_SELECTED, exclamation);
        else if (!end.cancelled)
            PromptTitledMessage(IDS_SPELLING_COMPLETE_CAPTION, IDS_SPELL_SELECTION_COMPLETE,
                PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
        run.cancelled = end.cancelled;
        run.problems = walker.GetCounts().problems > 0;
        return run;
    }
    int row = 0, col = 0;
    grid.GetCurrentCell(&row, &col);
    const SGridSpellEnd end =
        walker.CheckWholeGrid(row, col, fromOtherPage || SGridRange::Cell(row, col) == fillCell);
    // A grid without text says so, and the check over all pages ends with that notice.
    if (end.nothingToCheck)
        PromptTitledMessage(IDS_SPELLING_COMPLETE_CAPTION, IDS_SPELL_NO_TEXT_CELLS, exclamation);
    // A cancelled pass also sets goesOn, because nothingToCheck stays false on a cancel, so read
    // it together with cancelled.
    run.goesOn = !end.nothingToCheck;
    run.cancelled = end.cancelled;
    run.problems = walker.GetCounts().problems > 0;
    return run;
}

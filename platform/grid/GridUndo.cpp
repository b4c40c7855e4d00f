/*
 * Writes cell values into the grid, keeps the changes as undo steps and plays those steps back. A
 * write goes through StoreHeldText, which hands the old and new content to Record; row states come
 * in through RecordRowState. While a transaction is open the changes gather in m_pendingStep,
 * otherwise each becomes a step at once. Undo and redo move a step from one stack to the other,
 * and m_inUndo and m_inRedo keep writes made meanwhile from being recorded. A user edit holds a
 * transaction open from BeginUserEdit to EndUserEdit, so what it writes is undone together.
 */
#include "platform/grid/GridCore.h"

#include <algorithm>
#include <iterator>

namespace {

// Steps kept for undo; older ones are dropped.
constexpr size_t kMaxUndoSteps = 200;

} // namespace

void CGridCore::StoreCell(
    int row, int col, const QString &value, std::optional<quint32> style, GridValueType type, bool record)
{
    // This hold lasts for the call alone: StoreHeldText takes one of its own for the cell, so the
    // release below does not cost the cell its text.
    const quint32 text = m_texts.Acquire(value);
    StoreHeldText(row, col, value, text, style, type, record);
    m_texts.Release(text);
}

// The caller must hold the text until this returns. Without a style the cell keeps the one it has.
void CGridCore::StoreHeldText(
    int row, int col, const QString &value, quint32 text, std::optional<quint32> style, GridValueType type, bool record)
{
    const quint32 slot = SlotOf(row);
    const SCell target = m_cells.Get(slot, col);
    const quint32 newStyle = style.value_or(target.style);
    const bool number = type == GridValueType::Number;
    // A write that changes nothing ends here, so it neither adds an undo step nor clears the redo
    // stack. The strings are compared only when the ids differ.
    if (target.style == newStyle && bool(target.number) == number
        && (target.text == text || m_texts.Text(target.text) == value))
        return;
    // Row and column go into the step by id, not position, so that it still finds its cell after
    // rows or columns have moved. This comes before the release below, while the old text is still
    // held.
    if (record && m_recording && !m_inUndo && !m_inRedo)
        Record({m_rows[size_t(row)].id,
            m_cols[size_t(col)].id,
            {CGridHeldText(m_texts, target.text), target.style, TypeOf(target)},
            {CGridHeldText(m_texts, text), newStyle, type}});
    // Held before the old text goes, so that a text the cell keeps is not freed and made again.
    m_texts.Hold(text);
    m_texts.Release(target.text);
    const SCell stored{text, newStyle, number};
    m_cells.Set(slot, col, stored);
    FollowTallest(row, col, target, stored);
}

void CGridCore::Record(SUndoCell &&change)
{
    // A new change makes the undone steps impossible to repeat, so they go at once, even when the
    // change itself still waits in an open transaction.
    m_redo.clear();
    if (m_transDepth > 0) {
        m_pendingStep.cells.push_back(std::move(change));
        return;
    }
    SUndoStep step;
    step.cells.push_back(std::move(change));
    PushUndoStep(std::move(step));
}

// The key and both values are kept as they come and handed back to the listener on replay; the
// grid itself does not read them.
void CGridCore::RecordRowState(int row, int key, const QVariant &before, const QVariant &after)
{
    if (!m_recording || m_inUndo || m_inRedo || row < 0 || size_t(row) >= m_rows.size() || before == after)
        return;
    m_redo.clear();
    SUndoRowState change{m_rows[size_t(row)].id, key, before, after};
    if (m_transDepth > 0) {
        m_pendingStep.rowStates.push_back(std::move(change));
        return;
    }
    SUndoStep step;
    step.rowStates.push_back(std::move(change));
    PushUndoStep(std::move(step));
}

void CGridCore::PushUndoStep(SUndoStep &&step)
{
    m_undo.push_back(std::move(step));
    // The 201st step pushes out the oldest one.
    if (m_undo.size() > kMaxUndoSteps)
        m_undo.erase(m_undo.begin());
}

// Returns the earlier setting, so that a caller can put it back afterwards.
bool CGridCore::SetUndoRecording(bool on)
{
    const bool old = m_recording;
    m_recording = on;
    return old;
}

// Transactions nest, but make one step: the outermost call starts it and names it, and the
// descriptions of inner calls are dropped.
void CGridCore::BeginTrans(const QString &description)
{
    if (m_transDepth++ == 0) {
        m_pendingStep = SUndoStep();
        m_pendingStep.description = description;
    }
}

void CGridCore::CommitTrans()
{
    // After two BeginTrans calls the first commit takes the depth from 2 to 1 and returns; the
    // second reaches 0 and pushes the step. A commit without a begin does nothing.
    if (m_transDepth == 0 || --m_transDepth > 0)
        return;
    if (!m_pendingStep.cells.empty() || !m_pendingStep.rowStates.empty())
        PushUndoStep(std::move(m_pendingStep));
    m_pendingStep = SUndoStep();
}

// The transaction depth stays as it is, so a transaction open now can still be committed with what
// follows.
void CGridCore::ClearUndo()
{
    m_undo.clear();
    m_redo.clear();
    m_pendingStep.cells.clear();
    m_pendingStep.rowStates.clear();
}

// Returns -1 when no row has the id. Each guess is checked against m_rows, so an outdated
// m_lastRowOfId costs time but never gives a wrong row.
int CGridCore::RowOfId(quint64 id)
{
    // A step's cells mostly lie in consecutive rows: the rows next to the last one found are tried
    // before the map, which a large grid would otherwise build and search for every cell.
    for (const int guess : {m_lastRowOfId - 1, m_lastRowOfId + 1, m_lastRowOfId}) {
        if (guess >= 0 && size_t(guess) < m_rows.size() && m_rows[size_t(guess)].id == id)
            return m_lastRowOfId = guess;
    }
    // The map is rebuilt only when marked dirty, so code that adds, removes or moves rows has to
    // set the flag.
    if (m_rowIdsDirty) {
        m_rowOfId.clear();
        m_rowOfId.reserve(qsizetype(m_rows.size()));
        for (size_t row = 0; row < m_rows.size(); ++row)
            m_rowOfId.insert(m_rows[row].id, int(row));
        m_rowIdsDirty = false;
    }
    const int row = m_rowOfId.value(id, -1);
    if (row >= 0)
        m_lastRowOfId = row;
    return row;
}

int CGridCore::ColOfId(quint32 id) const
{
    for (size_t col = 0; col < m_cols.size(); ++col) {
        if (m_cols[col].id == id)
            return int(col);
    }
    return -1;
}

bool CGridCore::Undo()
{
    return Replay(true);
}

bool CGridCore::Redo()
{
    return Replay(false);
}

bool CGridCore::Replay(bool undo)
{
    std::vector<SUndoStep> &from = undo ? m_undo : m_redo;
    std::vector<SUndoStep> &to = undo ? m_redo : m_undo;
    // No replay inside a transaction, whose pending changes are not on the stack yet.
    if (from.empty() || m_transDepth > 0)
        return false;
    SUndoStep step = std::move(from.back());
    from.pop_back();
    RestoreCells(step.cells, undo);
    RestoreRowStates(step.rowStates, undo);
    // A step holds both the before and the after content, so the same step serves the other
    // direction unchanged.
    to.push_back(std::move(step));
    return true;
}

void CGridCore::RestoreCells(const std::vector<SUndoCell> &cells, bool undo, std::optional<SCellPos> alsoReport)
{
    bool &flag = undo ? m_inUndo : m_inRedo;
    flag = true;
    // The view hears of a large step once, when it is replayed.
    const bool locked = LockUpdate(true);
    // Cells go back in the reverse order of their changes; a cell whose row is gone is skipped.
    std::vector<SCellPos> restored;
    auto apply = [&](const SUndoCell &change) {
        const int row = RowOfId(change.rowId);
        const int col = ColOfId(change.colId);
        if (row < 0 || col < 0)
            return;
        const SUndoContent &content = undo ? change.before : change.after;
        const quint32 text = content.text.Id();
        StoreHeldText(row, col, m_texts.Text(text), text, content.style, content.type, false);
        restored.push_back({row, col});
    };
    if (undo)
        std::for_each(cells.rbegin(), cells.rend(), apply);
    else
        std::for_each(cells.begin(), cells.end(), apply);
    // A step's cells were mostly recorded in order (a paste, a row's cells), so undone they come in
    // reverse: turned back, they are mostly in order already and need no sort.
    if (undo)
        std::reverse(restored.begin(), restored.end());
    if (alsoReport)
        restored.push_back(*alsoReport);
    const auto before = [](const SCellPos &a, const SCellPos &b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    };
    if (!std::is_sorted(restored.begin(), restored.end(), before))
        std::sort(restored.begin(), restored.end(), before);
    restored.erase(std::unique(restored.begin(),
                       restored.end(),
                       [](const SCellPos &a, const SCellPos &b) { return a.row == b.row && a.col == b.col; }),
        restored.end());
    // Reported only after all cells are back, so that an owner reading other cells of the step
    // finds their final values. The flag is still set here, and what the owner writes in answer is
    // not recorded.
    for (const SCellPos &cell : restored) {
        NotifyCells(SGridRange::Cell(cell.row, cell.col));
        if (!m_suppressEcho)
            Listener().OnCellChanged(QVariant(), cell.col, cell.row, true);
    }
    LockUpdate(locked);
    flag = false;
}

void CGridCore::RestoreRowStates(const std::vector<SUndoRowState> &states, bool undo)
{
    if (states.empty())
        return;
    bool &flag = undo ? m_inUndo : m_inRedo;
    flag = true;
    const auto apply = [&](const SUndoRowState &change) {
        const int row = RowOfId(change.rowId);
        if (row >= 0)
            Listener().OnRowStateRestored(row, change.key, undo ? change.before : change.after);
    };
    // Reversed for the same reason as the cells: a state changed from 1 to 2 and then to 3 goes
    // back through 2 and ends at 1.
    if (undo)
        std::for_each(states.rbegin(), states.rend(), apply);
    else
        std::for_each(states.begin(), states.end(), apply);
    flag = false;
}

void CGridCore::BeginUserEdit(int row, int col)
{
    if (m_editRow >= 0)
        EndUserEdit(false);
    if (!IsValidCell(row, col))
        return;
    m_editRow = row;
    m_editCol = col;
    m_editReported = false;
    BeginTrans();
    // The transaction may be nested in one that already holds changes; these counts mark where the
    // edit's own begin, so that TakeBackEdit leaves the earlier ones alone.
    m_editFirstChange = m_pendingStep.cells.size();
    m_editFirstRowState = m_pendingStep.rowStates.size();
}

// Passes on what the control shows while the edit runs; the cell itself is not written until
// EndUserEdit.
void CGridCore::ReportControlChange(int row, int col, const QVariant &value)
{
    if (m_suppressControlReports || !IsValidCell(row, col))
        return;
    if (m_editRow >= 0)
        m_editReported = true;
    Listener().OnCellChanged(value, col, row, false);
}

void CGridCore::TellBesideCell(int row, int col, const QString &title, const QString &text)
{
    if (m_observer && IsValidCell(row, col))
        m_observer->TellBesideCell(row, col, title, text);
}

void CGridCore::RefuseInput(int row, int col, GridInputRefusal reason, int limit, const QString &characters)
{
    if (IsValidCell(row, col))
        Listener().OnInputRefused(row, col, reason, limit, characters);
}

void CGridCore::EndUserEdit(bool store, const QString &value)
{
    if (m_editRow < 0)
        return;
    const int row = m_editRow;
    const int col = m_editCol;
    const bool reported = m_editReported;
    // Cleared before anything is stored or reported, so that a listener calling back into
    // EndUserEdit finds no edit running.
    m_editRow = m_editCol = -1;
    m_editReported = false;
    // Editability is asked again, since it may have changed during the edit. An edit that is not
    // stored is taken back if its control reported a change; without a report the transaction is
    // just closed.
    if (store && IsCellEditable(row, col)) {
        const SCell old = CellAt(row, col);
        StoreCell(row, col, value, old.style, TypeOf(old), true);
        NotifyCells(SGridRange::Cell(row, col));
    } else if (reported) {
        TakeBackEdit(row, col);
        return;
    }
    CommitTrans();
}

void CGridCore::TakeBackEdit(int row, int col)
{
    // What was written while the edit ran leaves its step, and the cell never took the control's
    // value: both are replayed as an undo, so that the owner reads back the cells as they are and
    // drops what it made of the reports, its own derived values among them.
    std::vector<SUndoCell> &cells = m_pendingStep.cells;
    // ClearUndo may have emptied the pending step during the edit, leaving the remembered count
    // past its end.
    const auto first = cells.begin() + std::ptrdiff_t(std::min(m_editFirstChange, cells.size()));
    std::vector<SUndoCell> written(std::make_move_iterator(first), std::make_move_iterator(cells.end()));
    cells.erase(first, cells.end());
    std::vector<SUndoRowState> &states = m_pendingStep.rowStates;
    const auto firstState = states.begin() + std::ptrdiff_t(std::min(m_editFirstRowState, states.size()));
    std::vector<SUndoRowState> changed(std::make_move_iterator(firstState), std::make_move_iterator(states.end()));
    states.erase(firstState, states.end());
    // Closes the edit's transaction with only the changes made before the edit left in it.
    CommitTrans();
    RestoreCells(written, true, SCellPos{row, col});
    RestoreRowStates(changed, true);
}

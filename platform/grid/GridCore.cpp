/*
 * Holds the grid's rows, columns, styles, current cell and selection, and passes each change on to
 * the view. A row names a slot of cells, and a cell holds the id of a text in the pool and the
 * index of an interned style, so equal content is shared. Writes go through StoreCell or
 * StoreHeldText, then NotifyCells, NotifySizes or NotifyReset tells the observer, or gathers the
 * change while updates are locked. A shown style is put together from the cell, its header or
 * column, and the standard style, in that order of strength. Where rows or columns go, their texts
 * are released first, while the rows still tell their slots.
 */
#include "platform/grid/GridCore.h"

#include <algorithm>

CGridCore::CGridCore()
{
    // The header row and header column are there from the start, so both counts begin at 0. Style
    // index 0 is the empty style, which GetCellStyle takes to mean a cell without attributes of
    // its own.
    m_rows.push_back(NewRow());
    m_cols.push_back(NewColumn());
    m_styles.emplace_back();
    m_styleIndex.insert(SGridStyle(), 0);
    m_covers.resize(1);
}

CGridCore::~CGridCore()
{
    // A view may be destroyed after its grid (a window's child widgets go after its members): it
    // lets go of the grid now. The owner may be partly gone already: an edit the view ends on the
    // way is not reported to it.
    m_listener = nullptr;
    if (m_observer)
        m_observer->GridDestroyed();
}

bool CGridCore::IsValidCell(int row, int col) const
{
    // The counts leave out the headers, so the last valid index equals the count: with 10 rows,
    // rows 0 to 10 are valid.
    return row >= 0 && col >= 0 && row <= GetRowCount() && col <= GetColCount();
}

CGridCore::SRow CGridCore::NewRow()
{
    SRow row;
    row.id = m_nextRowId++;
    row.fitEpoch = m_fitEpoch; // no text yet
    return row;
}

CGridCore::SColumn CGridCore::NewColumn()
{
    SColumn column;
    column.id = m_nextColId++;
    return column;
}

bool CGridCore::SetRowCount(int rows)
{
    if (rows < 0)
        return false;
    const int old = GetRowCount();
    // The owner is asked while the rows still stand, so it can read their item data; a refusal
    // leaves the grid as it was.
    if (rows < old && !Listener().OnRowsRemoved(rows + 1, old))
        return false;
    // Comes before new rows are made: NewRow marks them as knowing their tallest text, and
    // forgetting afterwards would undo that.
    ForgetRowsTallest();
    if (rows < old) {
        // Index 0 is the header row, hence the + 1: going from 10 rows to 4, entries 5 to 10 go.
        ReleaseCells(m_rows.begin() + rows + 1, m_rows.end());
        m_rows.erase(m_rows.begin() + rows + 1, m_rows.end());
    } else {
        m_rows.reserve(size_t(rows) + 1);
        while (GetRowCount() < rows)
            m_rows.push_back(NewRow());
    }
    if (rows < old)
        CoversFollowRemovedRows(rows + 1, old);
    // Row and column are reset together, since GetCurrentCell judges by the row alone whether
    // there is a current cell.
    if (m_currentRow > rows)
        m_currentRow = m_currentCol = -1;
    m_selection.clear();
    m_rowIdsDirty = true;
    m_rowOfId.clear(); // made again when asked, for the rows there are then
    // Happens even when the count stays the same. Undo steps hold texts in the pool, so they have
    // to go before GiveBackFillMemory, which frees large blocks only when none of their texts is
    // held.
    ClearUndo();
    if (rows == 0 && old > 0)
        GiveBackFillMemory();
    // Rows filled again stand in the order they were filled in: no sort of the old rows holds for them.
    if (rows == 0)
        m_lastSort = {};
    NotifyReset();
    return true;
}

void CGridCore::GiveBackFillMemory()
{
    m_rows.shrink_to_fit();
    // The text pool keeps its large blocks while any of their texts is held, and the header row
    // stays: a heading set after a large fill (the current column's, a filtered column's) would hold
    // them for as long as the grid lives. Such headings are let go of, so that the large blocks go,
    // and taken again in the small ones.
    if (m_rows.empty() || m_rows[0].slot == CGridCellBlocks::kNoSlot || !m_texts.HoldsLargeTexts())
        return;
    const quint32 slot = m_rows[0].slot;
    // The texts are copied out and all released before the first is taken again: one heading still
    // holding its text would keep a large block alive.
    std::vector<std::pair<int, QString>> headings;
    for (int col = 0; col < m_cells.Width(); ++col) {
        const SCell cell = m_cells.Get(slot, col);
        if (CGridTextPool::IsLarge(cell.text)) {
            headings.emplace_back(col, m_texts.Text(cell.text));
            m_texts.Release(cell.text);
        }
    }
    for (const auto &[col, text] : headings) {
        SCell cell = m_cells.Get(slot, col);
        cell.text = m_texts.Acquire(text);
        m_cells.Set(slot, col, cell);
    }
}

bool CGridCore::SetColCount(int cols)
{
    if (cols < 0)
        return false;
    ForgetRowsTallest();
    if (cols < GetColCount()) {
        m_cols.erase(m_cols.begin() + cols + 1, m_cols.end());
        // Has to come before SetWidth, as ReleaseCells runs up to the present width. The rows keep
        // their slots, because the first column released is not 0.
        ReleaseCells(m_rows.begin(), m_rows.end(), cols + 1);
    }
    while (GetColCount() < cols)
        m_cols.push_back(NewColumn());
    m_cells.SetWidth(cols + 1);
    // Ranges that start in a removed column go with the resize. Those that only reach into one are
    // dropped whole, not cut: with 5 columns left, a range over columns 4 to 6 goes and one over 2
    // to 5 stays.
    m_covers.resize(size_t(cols) + 1);
    for (auto &byTop : m_covers)
        std::erase_if(byTop, [cols](const auto &entry) { return entry.second.right > cols; });
    if (m_currentCol > cols)
        m_currentRow = m_currentCol = -1;
    m_selection.clear();
    NotifyReset();
    return true;
}

bool CGridCore::RemoveRows(int fromRow, int toRow)
{
    if (fromRow < 1 || toRow < fromRow || toRow > GetRowCount())
        return false;
    if (!Listener().OnRowsRemoved(fromRow, toRow))
        return false;
    ForgetRowsTallest();
    ReleaseCells(m_rows.begin() + fromRow, m_rows.begin() + toRow + 1);
    m_rows.erase(m_rows.begin() + fromRow, m_rows.begin() + toRow + 1);
    CoversFollowRemovedRows(fromRow, toRow);
    // The current cell is given up even when its row lies outside the removed ones; SetRowCount
    // keeps it if its row remains.
    m_currentRow = m_currentCol = -1;
    m_selection.clear();
    // Rows below the gap have moved up, so the positions kept by row id no longer hold.
    m_rowIdsDirty = true;
    NotifyReset();
    return true;
}

void CGridCore::ReleaseCells(
    std::vector<SRow>::const_iterator first, std::vector<SRow>::const_iterator last, int fromCol)
{
    // The rows themselves are not changed and still name their slots after these are freed, so a
    // caller passing column 0 has to erase the rows next.
    for (auto row = first; row != last; ++row) {
        if (row->slot == CGridCellBlocks::kNoSlot)
            continue;
        const quint32 *texts = m_cells.Texts(row->slot);
        for (int col = fromCol; col < m_cells.Width(); ++col)
            m_texts.Release(CGridCellBlocks::TextOf(texts[col]));
        if (fromCol == 0)
            m_cells.FreeSlot(row->slot);
    }
}

// destCol is where the block's first column stands after the move. With 5 columns, moving 2..3 to
// 4 gives the order 1 4 5 2 3; 4 is also the highest destination allowed, as the block needs two
// places. When destCol equals fromCol nothing is rotated, but covers and selection are still
// cleared and the owner is told.
bool CGridCore::MoveColumns(int fromCol, int toCol, int destCol)
{
    const int count = GetColCount();
    if (fromCol < 1 || toCol < fromCol || toCol > count || destCol < 1 || destCol > count - (toCol - fromCol))
        return false;
    // items: the first of count + 1 entries, column 0 first.
    auto rotate = [&](auto items) {
        if (destCol < fromCol)
            std::rotate(items + destCol, items + fromCol, items + toCol + 1);
        else if (destCol > fromCol)
            std::rotate(items + fromCol, items + toCol + 1, items + destCol + (toCol - fromCol) + 1);
    };
    rotate(m_cols.begin());
    // The cells take the same rotation as m_cols, so that one index keeps naming a column and its
    // cells.
    m_cells.RearrangeColumns(rotate);
    ForgetRowsTallest();
    // Covered ranges do not survive columns moving under them.
    for (auto &byTop : m_covers)
        byTop.clear();
    m_selection.clear();
    Listener().OnColumnsMoved(fromCol, toCol, destCol);
    NotifyReset();
    return true;
}

void CGridCore::SetStandardStyle(const SGridStyle &style, GridStyleMode mode)
{
    m_standard.Change(style, mode);
    // Every column's measuring font rests on the standard style, so all contexts go;
    // SetColumnStyle forgets only its own column's.
    ForgetMeasureContexts();
    NotifyReset();
}

void CGridCore::SetHeaderStyle(const SGridStyle &style, GridStyleMode mode)
{
    m_header.Change(style, mode);
    ForgetMeasureContexts(0);
    NotifyReset();
}

bool CGridCore::SetColumnStyle(int col, const SGridStyle &style, GridStyleMode mode)
{
    if (col < 0 || col > GetColCount())
        return false;
    // Only attributes belong in a column's style: a value left in it could reach the column's
    // empty cells when styles are composed.
    SGridStyle attributes = style;
    attributes.value.reset();
    attributes.valueType.reset();
    m_cols[size_t(col)].style.Change(attributes, mode);
    ForgetMeasureContexts(col);
    NotifyCells({0, col, GetRowCount(), col});
    return true;
}

CGridCore::SCell CGridCore::CellAt(int row, int col) const
{
    if (!IsValidCell(row, col))
        return {};
    const SRow &r = m_rows[size_t(row)];
    return r.slot == CGridCellBlocks::kNoSlot ? SCell() : m_cells.Get(r.slot, col);
}

quint32 CGridCore::SlotOf(int row)
{
    SRow &r = m_rows[size_t(row)];
    if (r.slot == CGridCellBlocks::kNoSlot)
        r.slot = m_cells.NewSlot();
    return r.slot;
}

// Equal attributes share one index, and entries are only added here, so an index kept in a cell
// goes on naming the same style. Callers strip the value and its type first.
quint32 CGridCore::InternStyle(const SGridStyle &attributes)
{
    const auto found = m_styleIndex.constFind(attributes);
    if (found != m_styleIndex.constEnd())
        return *found;
    const auto index = quint32(m_styles.size());
    m_styles.push_back(attributes);
    m_styleIndex.insert(attributes, index);
    return index;
}

SGridStyle CGridCore::AttributesOf(const SCell &cell) const
{
    return m_styles[cell.style];
}

CGridCore::SCellContent CGridCore::ContentAt(int row, int col) const
{
    const SCell cell = CellAt(row, col);
    return {m_texts.Text(cell.text), cell.style, TypeOf(cell)};
}

SGridStyle CGridCore::GetCellStyle(int row, int col) const
{
    const SCell cell = CellAt(row, col);
    SGridStyle style = AttributesOf(cell);
    // A cell with neither text nor attributes gives no value at all, while one with attributes
    // alone gives an empty value and its type.
    if (cell.text != CGridTextPool::kEmpty || cell.style != 0) {
        style.value = m_texts.Text(cell.text);
        style.valueType = TypeOf(cell);
    }
    return style;
}

QString CGridCore::GetValue(int row, int col) const
{
    return m_texts.Text(CellAt(row, col).text);
}

SGridStyle CGridCore::GetBaseComposedStyle(int row, int col) const
{
    if (!IsValidCell(row, col))
        return {};
    SGridStyle style = GetCellStyle(row, col);
    // Set before the Inherit calls, which fill in only what is still unset: the active colour thus
    // wins over the header and standard interiors, but not over the cell's own.
    if (col == 0 && row > 0 && row == m_currentRow && m_activeColor && !style.interior)
        style.interior = m_activeColor;
    if (row == 0 || col == 0)
        style.Inherit(m_header);
    else
        style.Inherit(m_cols[size_t(col)].style);
    style.Inherit(m_standard);
    return style;
}

SGridStyle CGridCore::GetComposedStyle(int row, int col)
{
    SGridStyle style = GetBaseComposedStyle(row, col);
    // Outside the grid the base style is empty and the owner is not asked.
    if (IsValidCell(row, col))
        Listener().OnComposeStyle(row, col, style);
    return style;
}

bool CGridCore::SetStyleRange(const SGridRange &range, const SGridStyle &style, GridStyleMode mode)
{
    if (!range.IsValid() || !IsValidCell(range.top, range.left) || !IsValidCell(range.bottom, range.right))
        return false;
    // In the loop WriteCell stands before && so that it runs for every cell; the other way round,
    // the first refusal would stop all later writes.
    bool all = true;
    for (int row = range.top; row <= range.bottom; ++row) {
        for (int col = range.left; col <= range.right; ++col)
            all = WriteCell(row, col, style, mode) && all;
    }
    NotifyCells(range);
    return all;
}

// A value alone, the common write while a grid fills: the cells keep their attributes as they are.
bool CGridCore::SetValueRange(const SGridRange &range, const QString &value, GridValueType type)
{
    if (!range.IsValid() || !IsValidCell(range.top, range.left) || !IsValidCell(range.bottom, range.right))
        return false;
    bool all = true;
    // The text is looked up once and held here for the whole loop, so its id stays valid even
    // while no cell has taken it. The release below ends only this hold.
    const quint32 text = m_texts.Acquire(value);
    for (int row = range.top; row <= range.bottom; ++row) {
        for (int col = range.left; col <= range.right; ++col) {
            if (IsProtected(row, col))
                all = false;
            else
                StoreHeldText(row, col, value, text, std::nullopt, type, true);
        }
    }
    m_texts.Release(text);
    NotifyCells(range);
    return all;
}

bool CGridCore::SetRowValues(int row, int firstCol, std::span<const QString *const> values, GridValueType type)
{
    // Four values from column 3 on end at column 6. Both ends are checked before anything is
    // written, so a row that does not fit is refused whole.
    const int lastCol = firstCol + int(values.size()) - 1;
    if (values.empty() || !IsValidCell(row, firstCol) || !IsValidCell(row, lastCol))
        return false;
    bool all = true;
    for (int col = firstCol; col <= lastCol; ++col) {
        const QString *value = values[size_t(col - firstCol)];
        if (!value)
            continue;
        // A refused cell does not stop the row: the values after it are still written and the
        // result is false.
        if (IsProtected(row, col)) {
            all = false;
            continue;
        }
        StoreCell(row, col, *value, std::nullopt, type, true);
    }
    NotifyCells({row, firstCol, row, lastCol});
    return all;
}

bool CGridCore::IsProtected(int row, int col) const
{
    // Asks the cell, its header or column and the standard style, but not the owner's
    // OnComposeStyle.
    return m_readOnlyProtection && BaseAttribute(row, col, &SGridStyle::readOnly, false);
}

bool CGridCore::WriteCell(int row, int col, const SGridStyle &style, GridStyleMode mode)
{
    // Tests whether the new style names the read-only attribute, not what it sets it to: a style
    // turning it off has to get through, or a protected cell could not be released.
    if (!style.readOnly && IsProtected(row, col))
        return false;
    const SCellContent old = ContentAt(row, col);
    // A value alone keeps the cell's attributes as they are.
    if (mode == GridStyleMode::Override && style.value && style.valueType && !style.HasAttributes()) {
        StoreCell(row, col, *style.value, old.style, *style.valueType, true);
        return true;
    }
    QString value = old.value;
    GridValueType type = old.type;
    // Override replaces only what the style gives, while Copy also takes over what is missing, as
    // an empty text of type Text. ApplyNew fills in a value only where the cell is empty. Remove
    // clears the value when the style names one, whatever that one is.
    switch (mode) {
    case GridStyleMode::Override:
    case GridStyleMode::Copy:
        if (style.value || mode == GridStyleMode::Copy)
            value = style.value.value_or(QString());
        if (style.valueType || mode == GridStyleMode::Copy)
            type = style.valueType.value_or(GridValueType::Text);
        break;
    case GridStyleMode::ApplyNew:
        if (value.isEmpty() && style.value)
            value = *style.value;
        break;
    case GridStyleMode::Remove:
        if (style.value)
            value.clear();
        break;
    }
    StoreCell(row, col, value, MergedStyle(old.style, style, mode), type, true);
    return true;
}

quint32 CGridCore::MergedStyle(quint32 from, const SGridStyle &style, GridStyleMode mode)
{
    // One style set over 100 blank cells is merged for the first and answered from m_lastMerge for
    // the other 99. The value is left out of the comparison, so differing texts do not spoil the
    // match.
    if (m_lastMerge && m_lastMerge->from == from && m_lastMerge->mode == mode
        && m_lastMerge->attributes.SameAttributes(style))
        return m_lastMerge->to;
    SGridStyle attributes = style;
    attributes.value.reset();
    attributes.valueType.reset();
    // Has to be a copy: changing the entry itself would restyle every cell that shares it.
    SGridStyle merged = m_styles[from];
    merged.Change(attributes, mode);
    const quint32 to = InternStyle(merged);
    m_lastMerge = SStyleMerge{from, mode, std::move(attributes), to};
    return to;
}

bool CGridCore::SetItemData(int row, int col, quintptr data)
{
    if (!IsValidCell(row, col) || (row != 0 && col != 0))
        return false;
    // Kept with the column or row rather than in a cell, so the data goes along when columns move.
    // The corner cell (0, 0) uses column 0's. Setting it is neither recorded for undo nor reported
    // to the view.
    if (row == 0)
        m_cols[size_t(col)].itemData = data;
    else
        m_rows[size_t(row)].itemData = data;
    return true;
}

quintptr CGridCore::GetItemData(int row, int col) const
{
    if (!IsValidCell(row, col) || (row != 0 && col != 0))
        return 0;
    return row == 0 ? m_cols[size_t(col)].itemData : m_rows[size_t(row)].itemData;
}

bool CGridCore::SetRowsHidden(int fromRow, int toRow, bool hide)
{
    if (fromRow < 1 || toRow < fromRow || toRow > GetRowCount())
        return false;
    bool changed = false;
    for (int row = fromRow; row <= toRow; ++row) {
        // The old state has to be compared before the next line overwrites it. Hiding rows that
        // are already hidden causes no reset.
        changed = changed || m_rows[size_t(row)].hidden != hide;
        m_rows[size_t(row)].hidden = hide;
    }
    if (changed)
        NotifyReset();
    return true;
}

bool CGridCore::IsRowHidden(int row) const
{
    // False outside the grid too, so a caller still needs its own check of the position.
    return row >= 0 && row <= GetRowCount() && m_rows[size_t(row)].hidden;
}

bool CGridCore::SetColsHidden(int fromCol, int toCol, bool hide)
{
    if (fromCol < 1 || toCol < fromCol || toCol > GetColCount())
        return false;
    for (int col = fromCol; col <= toCol; ++col)
        m_cols[size_t(col)].hidden = hide;
    // Fitted heights count visible cells only, so hiding or showing a column can change which text
    // is a row's tallest. Hiding rows leaves that alone.
    ForgetRowsTallest();
    NotifyReset();
    return true;
}

bool CGridCore::IsColHidden(int col) const
{
    return col >= 0 && col <= GetColCount() && m_cols[size_t(col)].hidden;
}

bool CGridCore::GetCurrentCell(int *row, int *col) const
{
    // Either pointer may be null. Without a current cell, -1 is written and the result is false.
    if (row)
        *row = m_currentRow;
    if (col)
        *col = m_currentCol;
    return m_currentRow >= 0;
}

bool CGridCore::SetCurrentCell(int row, int col, unsigned keyFlags, bool scroll)
{
    if (!IsValidCell(row, col) || IsRowHidden(row) || IsColHidden(col))
        return false;
    // A style that says nothing allows the cell. The owner is asked last, only about cells that
    // passed all the other checks.
    if (!GetBaseComposedStyle(row, col).mayBecomeCurrent.value_or(true) || !Listener().CanBecomeCurrent(row, col))
        return false;
    if (!(keyFlags & (GRID_KEY_SHIFT | GRID_MOUSE_TRACKING)) && !m_selection.isEmpty()) {
        m_selection.clear();
        if (m_observer && !m_lockUpdate)
            m_observer->SelectionChanged();
    }
    const bool moved = row != m_currentRow || col != m_currentCol;
    // Stored before anyone is told, so that observer and owner already find the new cell when they
    // ask the grid.
    m_currentRow = row;
    m_currentCol = col;
    // The view hears of it even when the cell is the same, which lets it scroll there again, and
    // also while updates are locked. The owner hears only of a real move.
    if (m_observer)
        m_observer->CurrentCellChanged(row, col, scroll);
    if (moved)
        Listener().OnCurrentCellMoved(row, col);
    return true;
}

void CGridCore::SetActiveColor(std::optional<GridColor> color)
{
    if (m_activeColor == color)
        return;
    m_activeColor = color;
    // Only the row headers show the colour. The check for rows avoids a range that would run from
    // row 1 to row 0.
    if (GetRowCount() > 0)
        NotifyCells({1, 0, GetRowCount(), 0});
}

void CGridCore::ScrollCellInView(int row, int col)
{
    if (m_observer && IsValidCell(row, col))
        m_observer->ScrollTo(row, col);
}

QList<SGridRange> CGridCore::GetSelectionOrCurrent() const
{
    if (!m_selection.isEmpty())
        return m_selection;
    if (m_currentRow >= 0)
        return {SGridRange::Cell(m_currentRow, m_currentCol)};
    return {};
}

void CGridCore::SelectRange(const SGridRange &range, bool add)
{
    // A range reaching outside the grid is ignored whole, not clipped, and the old selection
    // stays.
    if (!range.IsValid() || !IsValidCell(range.top, range.left) || !IsValidCell(range.bottom, range.right))
        return;
    if (!add)
        m_selection.clear();
    m_selection.append(range);
    if (m_observer && !m_lockUpdate)
        m_observer->SelectionChanged();
}

void CGridCore::ClearSelection()
{
    m_selection.clear();
    if (m_observer && !m_lockUpdate)
        m_observer->SelectionChanged();
}

void CGridCore::SelectAll()
{
    // Starts at (1, 1), so headers are left out. A grid without data cells keeps the selection it
    // has.
    if (GetRowCount() > 0 && GetColCount() > 0)
        SelectRange({1, 1, GetRowCount(), GetColCount()});
}

bool CGridCore::SetReadOnlyProtection(bool on)
{
    const bool old = m_readOnlyProtection;
    m_readOnlyProtection = on;
    return old;
}

bool CGridCore::LockUpdate(bool lock)
{
    const bool old = m_lockUpdate;
    m_lockUpdate = lock;
    // The lock is a flag, not a count, so nested users put back the state they were given. An
    // inner LockUpdate(true) returns true, and restoring that value reports nothing; the outermost
    // unlock then reports everything at once.
    if (old && !lock)
        FlushPending();
    return old;
}

void CGridCore::NotifyCells(const SGridRange &range)
{
    if (!m_observer)
        return;
    if (!m_lockUpdate) {
        m_observer->CellsChanged(range);
        return;
    }
    if (m_pending == Pending::None) {
        m_pending = Pending::Cells;
        m_pendingRange = range;
    } else if (m_pending == Pending::Cells) {
        // Grows to the smallest range around both: rows 2 to 2, columns 1 to 3 joined with cell
        // (5, 2) gives rows 2 to 5, columns 1 to 3. Cells in between are reported as well.
        m_pendingRange = {std::min(m_pendingRange.top, range.top),
            std::min(m_pendingRange.left, range.left),
            std::max(m_pendingRange.bottom, range.bottom),
            std::max(m_pendingRange.right, range.right)};
    } else if (m_pending == Pending::Sizes) {
        // Only one kind of change can wait, so cells and sizes together become a reset, which
        // covers both. A waiting reset takes in everything after it.
        m_pending = Pending::Reset;
    }
}

void CGridCore::NotifySizes()
{
    if (!m_observer)
        return;
    // While locked, only the first size change waits as Sizes; one that comes on top of waiting
    // cells or sizes turns into a reset.
    if (!m_lockUpdate)
        m_observer->SizesChanged();
    else if (m_pending != Pending::Reset)
        m_pending = m_pending == Pending::None ? Pending::Sizes : Pending::Reset;
}

void CGridCore::NotifyReset()
{
    if (!m_observer)
        return;
    if (!m_lockUpdate)
        m_observer->Reset();
    else
        m_pending = Pending::Reset;
}

void CGridCore::FlushPending()
{
    const Pending pending = m_pending;
    // Cleared before the observer is called, so that a change gathered during its calls is kept
    // for the next unlock. Without an observer the waiting change is dropped.
    m_pending = Pending::None;
    if (!m_observer)
        return;
    switch (pending) {
    case Pending::None:
        break;
    case Pending::Cells:
        m_observer->CellsChanged(m_pendingRange);
        break;
    case Pending::Sizes:
        m_observer->SizesChanged();
        break;
    case Pending::Reset:
        m_observer->Reset();
        break;
    }
    // Selection changes are not reported while locked and leave no mark in m_pending, so each
    // unlock reports the selection, even when nothing else was waiting.
    m_observer->SelectionChanged();
}

void CGridCore::RegisterControl(int controlId, GridControlKind kind)
{
    m_controls.insert(controlId, kind);
}

GridControlKind CGridCore::GetControlKind(int controlId) const
{
    // An id that was not registered counts as static text, so IsCellEditable refuses cells that
    // use it.
    return m_controls.value(controlId, GridControlKind::Static);
}

void CGridCore::SetTextToValueHook(int controlId, TextToValueHook hook)
{
    // A second hook for the same control replaces the first.
    m_textToValue.insert(controlId, std::move(hook));
}

bool CGridCore::IsCellEditable(int row, int col) const
{
    if (row < 1 || col < 1 || !IsValidCell(row, col) || IsRowHidden(row) || IsColHidden(col))
        return false;
    // Asks for the attribute itself rather than IsProtected: switching the protection off lets the
    // program write read-only cells, but does not make them editable for the user.
    return !BaseAttribute(row, col, &SGridStyle::readOnly, false)
        && GetControlKind(BaseAttribute(row, col, &SGridStyle::control, GRID_CONTROL_STATIC))
        != GridControlKind::Static;
}

#include "platform/grid/GridCore.h"

#include <algorithm>
#include <limits>

namespace {

// Text measure of the core alone: fixed character cells of 7 by 16 pixels.
constexpr int kFixedCharWidth = 7;
constexpr int kFixedLineHeight = 16;
constexpr int kCellMargin = 4;

int FixedWrappedHeight(const QString &text, int width)
{
    const int perLine = std::max(1, (width - kCellMargin) / kFixedCharWidth);
    int lines = 0;
    for (const QStringView line : QStringView(text).split(u'\n'))
        lines += std::max<int>(1, int((line.size() + perLine - 1) / perLine));
    return lines * kFixedLineHeight + kCellMargin;
}

bool HasFont(const SGridStyle &style)
{
    return style.fontFace || style.fontSize || style.bold || style.underline;
}

// The attributes of style that HasFont looks at, the others left out.
SGridStyle FontOf(const SGridStyle &style)
{
    SGridStyle font;
    font.fontFace = style.fontFace;
    font.fontSize = style.fontSize;
    font.bold = style.bold;
    font.underline = style.underline;
    return font;
}

} // namespace

CGridCore::CGridCore()
{
    m_rows.push_back(NewRow());
    m_cols.push_back(NewColumn());
    m_styles.emplace_back();
    m_styleIndex.insert(SGridStyle(), 0);
    m_covers.resize(1);
}

CGridCore::~CGridCore() = default;

bool CGridCore::IsValidCell(int row, int col) const
{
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
    if (rows < old && !Listener().OnRowsRemoved(rows + 1, old))
        return false;
    ForgetRowsTallest();
    if (rows < old) {
        ReleaseCells(m_rows.begin() + rows + 1, m_rows.end());
        m_rows.erase(m_rows.begin() + rows + 1, m_rows.end());
    } else {
        m_rows.reserve(size_t(rows) + 1);
        while (GetRowCount() < rows)
            m_rows.push_back(NewRow());
    }
    if (rows < old)
        CoversFollowRemovedRows(rows + 1, old);
    if (m_currentRow > rows)
        m_currentRow = m_currentCol = -1;
    m_selection.clear();
    m_rowIdsDirty = true;
    ClearUndo();
    NotifyReset();
    return true;
}

bool CGridCore::SetColCount(int cols)
{
    if (cols < 0)
        return false;
    ForgetRowsTallest();
    if (cols < GetColCount()) {
        m_cols.erase(m_cols.begin() + cols + 1, m_cols.end());
        ReleaseCells(m_rows.begin(), m_rows.end(), cols + 1);
    }
    while (GetColCount() < cols)
        m_cols.push_back(NewColumn());
    m_cells.SetWidth(cols + 1);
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
    m_currentRow = m_currentCol = -1;
    m_selection.clear();
    m_rowIdsDirty = true;
    NotifyReset();
    return true;
}

void CGridCore::CoversFollowRemovedRows(int fromRow, int toRow)
{
    const int count = toRow - fromRow + 1;
    for (auto &byTop : m_covers) {
        std::map<int, SGridRange> kept;
        for (auto [top, range] : byTop) {
            if (top >= fromRow && top <= toRow)
                continue; // its shown cell went
            if (top > toRow) {
                range.top -= count;
                range.bottom -= count;
            } else if (range.bottom >= fromRow) {
                range.bottom -= std::min(range.bottom, toRow) - fromRow + 1;
            }
            if (range.RowCount() > 1 || range.ColCount() > 1)
                kept[range.top] = range;
        }
        byTop = std::move(kept);
    }
}

void CGridCore::ReleaseCells(
    std::vector<SRow>::const_iterator first, std::vector<SRow>::const_iterator last, int fromCol)
{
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

void CGridCore::SetTextMeasure(IGridTextMeasure *measure)
{
    m_measure = measure;
    ForgetMeasureContexts();
}

void CGridCore::SetStandardStyle(const SGridStyle &style, GridStyleMode mode)
{
    m_standard.Change(style, mode);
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
    // The writes that know what they change say so afterwards (KeepTallest).
    r.fitEpoch = 0;
    if (r.slot == CGridCellBlocks::kNoSlot)
        r.slot = m_cells.NewSlot();
    return r.slot;
}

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
    if (IsValidCell(row, col))
        Listener().OnComposeStyle(row, col, style);
    return style;
}

bool CGridCore::SetStyleRange(const SGridRange &range, const SGridStyle &style, GridStyleMode mode)
{
    if (!range.IsValid() || !IsValidCell(range.top, range.left) || !IsValidCell(range.bottom, range.right))
        return false;
    ReserveMeasureContexts(GetColCount() + 1);
    bool all = true;
    for (int row = range.top; row <= range.bottom; ++row) {
        SRowTallest tallest = TallestOf(row);
        for (int col = range.left; col <= range.right; ++col) {
            const SCell before = CellAt(row, col);
            all = WriteCell(row, col, style, mode) && all;
            FollowTallest(tallest, col, before, CellAt(row, col));
        }
        KeepTallest(row, tallest);
    }
    NotifyCells(range);
    return all;
}

// A value alone, the common write while a grid fills: the cells keep their attributes as they are.
bool CGridCore::SetValueRange(const SGridRange &range, const QString &value, GridValueType type)
{
    if (!range.IsValid() || !IsValidCell(range.top, range.left) || !IsValidCell(range.bottom, range.right))
        return false;
    ReserveMeasureContexts(GetColCount() + 1);
    bool all = true;
    const quint32 text = m_texts.Acquire(value);
    for (int row = range.top; row <= range.bottom; ++row) {
        SRowTallest tallest = TallestOf(row);
        for (int col = range.left; col <= range.right; ++col) {
            if (IsProtected(row, col)) {
                all = false;
                continue;
            }
            const SCell before = CellAt(row, col);
            StoreHeldText(row, col, value, text, std::nullopt, type, true);
            FollowTallest(tallest, col, before, CellAt(row, col));
        }
        KeepTallest(row, tallest);
    }
    m_texts.Release(text);
    NotifyCells(range);
    return all;
}

bool CGridCore::SetRowValues(int row, int firstCol, std::span<const QString *const> values, GridValueType type)
{
    const int lastCol = firstCol + int(values.size()) - 1;
    if (values.empty() || !IsValidCell(row, firstCol) || !IsValidCell(row, lastCol))
        return false;
    ReserveMeasureContexts(GetColCount() + 1);
    SRowTallest tallest = TallestOf(row);
    const quint32 slot = SlotOf(row);
    bool all = true;
    for (int col = firstCol; col <= lastCol; ++col) {
        const QString *value = values[size_t(col - firstCol)];
        if (!value)
            continue;
        if (IsProtected(row, col)) {
            all = false;
            continue;
        }
        const quint32 text = m_texts.Acquire(*value);
        const SCell target = m_cells.Get(slot, col);
        // An empty cell taking a text while nothing is recorded, as in a fill, holds the text
        // acquired for it; any other write goes the common way.
        const bool taken = target.text == CGridTextPool::kEmpty && text != CGridTextPool::kEmpty
            && !(m_recording && !m_inUndo && !m_inRedo);
        if (taken)
            m_cells.Set(slot, col, SCell{text, target.style, type == GridValueType::Number});
        else
            StoreHeldText(row, col, *value, text, std::nullopt, type, true);
        // Measured as FitRowHeights would measure a cell of the column's font, now that the text
        // is in the cache; a cell with a font of its own is measured there.
        if (text != CGridTextPool::kEmpty && !m_cols[size_t(col)].hidden
            && (target.style == 0 || !HasFont(m_styles[target.style]))) {
            const int height = ContextHeight(col, text, *value);
            // The fill's common write: an empty cell of the row takes a text as tall as measured.
            if (target.text == CGridTextPool::kEmpty && col != 0)
                tallest.height = std::max(tallest.height, height);
            else
                FollowTallest(tallest, col, target, m_cells.Get(slot, col));
        } else {
            FollowTallest(tallest, col, target, m_cells.Get(slot, col));
        }
        if (!taken)
            m_texts.Release(text);
    }
    KeepTallest(row, tallest);
    NotifyCells({row, firstCol, row, lastCol});
    return all;
}

bool CGridCore::IsProtected(int row, int col) const
{
    return m_readOnlyProtection && BaseAttribute(row, col, &SGridStyle::readOnly, false);
}

bool CGridCore::WriteCell(int row, int col, const SGridStyle &style, GridStyleMode mode)
{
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
    if (m_lastMerge && m_lastMerge->from == from && m_lastMerge->mode == mode
        && m_lastMerge->attributes.SameAttributes(style))
        return m_lastMerge->to;
    SGridStyle attributes = style;
    attributes.value.reset();
    attributes.valueType.reset();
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

bool CGridCore::SetCoveredCells(const SGridRange &range)
{
    if (!range.IsValid() || range.top < 0 || range.left < 0 || !IsValidCell(range.bottom, range.right))
        return false;
    // A new range replaces every range it overlaps.
    for (auto &byTop : m_covers)
        std::erase_if(byTop, [&range](const auto &entry) {
            const SGridRange &r = entry.second;
            return r.left <= range.right && r.right >= range.left && r.top <= range.bottom && r.bottom >= range.top;
        });
    if (range.RowCount() > 1 || range.ColCount() > 1)
        m_covers[size_t(range.left)][range.top] = range;
    // The view shows covered cells as spans, which it sets with the sizes.
    NotifyCells(range);
    NotifySizes();
    return true;
}

void CGridCore::RemoveCoveredCells(int row, int col)
{
    const std::optional<SGridRange> range = GetCoveredCells(row, col);
    if (!range)
        return;
    m_covers[size_t(range->left)].erase(range->top);
    NotifyCells(*range);
    NotifySizes();
}

std::optional<SGridRange> CGridCore::GetCoveredCells(int row, int col) const
{
    if (!IsValidCell(row, col))
        return std::nullopt;
    for (int left = col; left >= 0; --left) {
        const auto &byTop = m_covers[size_t(left)];
        if (byTop.empty())
            continue;
        auto it = byTop.upper_bound(row);
        if (it == byTop.begin())
            continue;
        --it;
        if (it->second.Contains(row, col))
            return it->second;
    }
    return std::nullopt;
}

QList<SGridRange> CGridCore::GetAllCoveredCells() const
{
    QList<SGridRange> ranges;
    for (const auto &byTop : m_covers) {
        for (const auto &entry : byTop)
            ranges.append(entry.second);
    }
    return ranges;
}

bool CGridCore::SetRowsHidden(int fromRow, int toRow, bool hide)
{
    if (fromRow < 1 || toRow < fromRow || toRow > GetRowCount())
        return false;
    bool changed = false;
    for (int row = fromRow; row <= toRow; ++row) {
        changed = changed || m_rows[size_t(row)].hidden != hide;
        m_rows[size_t(row)].hidden = hide;
    }
    if (changed)
        NotifyReset();
    return true;
}

bool CGridCore::IsRowHidden(int row) const
{
    return row >= 0 && row <= GetRowCount() && m_rows[size_t(row)].hidden;
}

bool CGridCore::SetColsHidden(int fromCol, int toCol, bool hide)
{
    if (fromCol < 1 || toCol < fromCol || toCol > GetColCount())
        return false;
    for (int col = fromCol; col <= toCol; ++col)
        m_cols[size_t(col)].hidden = hide;
    ForgetRowsTallest();
    NotifyReset();
    return true;
}

bool CGridCore::IsColHidden(int col) const
{
    return col >= 0 && col <= GetColCount() && m_cols[size_t(col)].hidden;
}

int CGridCore::GetColWidth(int col) const
{
    if (col < 0 || col > GetColCount())
        return 0;
    const int width = m_cols[size_t(col)].width;
    return width < 0 ? m_defaultColWidth : width;
}

bool CGridCore::SetColWidth(int col, int width)
{
    if (col < 0 || col > GetColCount() || width < 0)
        return false;
    const int before = GetColWidth(col);
    m_cols[size_t(col)].width = width;
    ForgetMeasureContexts(col);
    NotifySizes();
    const int settled = Listener().OnColWidthChanged(col, width);
    if (settled != width && settled >= 0) {
        m_cols[size_t(col)].width = settled;
        ForgetMeasureContexts(col);
        NotifySizes();
    }
    // Wrapped texts take another number of lines in the new width. Rows whose heights were never
    // fitted (set by their owner) keep them.
    if (m_rowsFitted && col > 0 && !m_cols[size_t(col)].hidden && GetColWidth(col) != before)
        FitRowHeights();
    return true;
}

bool CGridCore::TrackColWidth(int col, int width)
{
    if (col < 0 || col > GetColCount() || width < 0)
        return false;
    if (!Listener().OnTrackColWidth(col, width))
        return false;
    return SetColWidth(col, width);
}

void CGridCore::SetDefaultColWidth(int width)
{
    m_defaultColWidth = width;
    ForgetMeasureContexts();
}

int CGridCore::GetCharWidth() const
{
    return m_measure ? m_measure->CharWidth() : kFixedCharWidth;
}

int CGridCore::GetRowHeight(int row) const
{
    if (row < 0 || row > GetRowCount())
        return 0;
    const int height = m_rows[size_t(row)].height;
    return height < 0 ? GetDefaultRowHeight() : height;
}

bool CGridCore::SetRowHeight(int row, int height)
{
    if (row < 0 || row > GetRowCount() || height < 0)
        return false;
    m_rows[size_t(row)].height = height;
    NotifySizes();
    return true;
}

int CGridCore::GetDefaultRowHeight() const
{
    return m_measure ? m_measure->WrappedHeight(QString(), m_standard, m_defaultColWidth)
                     : kFixedLineHeight + kCellMargin;
}

int CGridCore::MeasureHeight(const QString &text, const SGridStyle &style, int width)
{
    return m_measure ? m_measure->WrappedHeight(text, style, width) : FixedWrappedHeight(text, width);
}

void CGridCore::ReserveMeasureContexts(int count)
{
    if (m_nextMeasureContext + quint32(count) < CGridTextPool::kMeasureContexts)
        return;
    // Only a very long life of changing widths and fonts uses up the numbers: they start over.
    m_texts.ForgetMeasuredHeights();
    ForgetMeasureContexts();
    m_nextMeasureContext = 1;
}

quint32 CGridCore::MeasureContextOf(int col)
{
    SColumn &column = m_cols[size_t(col)];
    if (column.measureContext != 0)
        return column.measureContext;
    column.measureFont = col == 0 ? m_header : column.style;
    column.measureFont.Inherit(m_standard);
    const SGridStyle font = FontOf(column.measureFont);
    const int width = GetColWidth(col);
    const auto same = std::find_if(m_measureContexts.begin(),
        m_measureContexts.end(),
        [&](const SMeasureContext &known) { return known.width == width && known.font == font; });
    if (same != m_measureContexts.end()) {
        column.measureContext = same->context;
        return column.measureContext;
    }
    // Forgetting the contexts given out only costs measuring again: a column dragged through many
    // widths does not make the list long.
    constexpr size_t kKeptContexts = 64;
    if (m_measureContexts.size() == kKeptContexts)
        m_measureContexts.clear();
    column.measureContext = m_nextMeasureContext++;
    m_measureContexts.push_back({font, width, column.measureContext});
    return column.measureContext;
}

void CGridCore::ForgetMeasureContexts(int col)
{
    // The rows' tallest texts were measured in these contexts.
    ForgetRowsTallest();
    if (col >= 0) {
        m_cols[size_t(col)].measureContext = 0;
        return;
    }
    for (SColumn &column : m_cols)
        column.measureContext = 0;
    // A new measurer, standard font or default width: no height kept so far may be taken again.
    m_measureContexts.clear();
}

int CGridCore::MeasureInContext(int col, quint32 text, const QString &value)
{
    const quint32 context = MeasureContextOf(col);
    int height = m_texts.MeasuredHeight(text, context);
    if (height < 0) {
        height = MeasureHeight(value, m_cols[size_t(col)].measureFont, GetColWidth(col));
        m_texts.SetMeasuredHeight(text, context, height);
    }
    return height;
}

void CGridCore::ForgetRowsTallest()
{
    if (++m_fitEpoch != 0)
        return;
    // The numbers ran out and start over: no row may keep an old one.
    for (SRow &row : m_rows)
        row.fitEpoch = 0;
    m_fitEpoch = 1;
}

CGridCore::SRowTallest CGridCore::TallestOf(int row) const
{
    const SRow &r = m_rows[size_t(row)];
    return {KnowsTallest(r) ? m_fitEpoch : 0, r.tallest};
}

void CGridCore::FollowTallest(SRowTallest &tallest, int col, const SCell &before, const SCell &after)
{
    // The fitting of heights reads neither the row-header column nor hidden columns (showing one
    // again forgets every row's tallest text).
    if (tallest.epoch == 0 || col == 0 || m_cols[size_t(col)].hidden)
        return;
    const bool fontBefore = before.style != 0 && HasFont(m_styles[before.style]);
    const bool fontAfter = after.style != 0 && HasFont(m_styles[after.style]);
    if (before.text == after.text && (before.style == after.style || (!fontBefore && !fontAfter)))
        return;
    if (before.text == CGridTextPool::kEmpty && after.text == CGridTextPool::kEmpty)
        return;
    if (before.text != CGridTextPool::kEmpty || fontAfter) {
        tallest.epoch = 0;
        return;
    }
    tallest.height = std::max(tallest.height, ContextHeight(col, after.text, m_texts.Text(after.text)));
}

void CGridCore::KeepTallest(int row, const SRowTallest &tallest)
{
    SRow &r = m_rows[size_t(row)];
    const bool kept = tallest.epoch != 0 && tallest.height <= std::numeric_limits<quint16>::max();
    r.fitEpoch = kept ? tallest.epoch : 0;
    r.tallest = kept ? quint16(tallest.height) : 0;
}

void CGridCore::PrefetchRowTexts(int row, int lastRow, const std::vector<quint32> &contexts, bool withCovers) const
{
    if (row > lastRow || (!withCovers && KnowsTallest(m_rows[size_t(row)])))
        return;
    const quint32 slot = m_rows[size_t(row)].slot;
    if (slot == CGridCellBlocks::kNoSlot)
        return;
    const quint32 *texts = m_cells.Texts(slot);
    for (int col = 1; col <= GetColCount(); ++col) {
        const quint32 text = CGridCellBlocks::TextOf(texts[col]);
        if (text != CGridTextPool::kEmpty && m_texts.MeasuredHeight(text, contexts[size_t(col)]) < 0)
            m_texts.Prefetch(text);
    }
}

void CGridCore::FitRowHeights(int fromRow, int toRow)
{
    m_rowsFitted = true;
    if (toRow < 0)
        toRow = GetRowCount();
    fromRow = std::max(fromRow, 0);
    toRow = std::min(toRow, GetRowCount());
    const int minimum = GetDefaultRowHeight();
    // A cell is measured in its column's context, the column's font and width, unless it has a
    // font of its own or covers other cells.
    ReserveMeasureContexts(GetColCount() + 1);
    std::vector<quint32> contexts(m_cols.size(), 0);
    std::vector<int> widths(m_cols.size(), 0);
    for (int col = 1; col <= GetColCount(); ++col) {
        contexts[size_t(col)] = MeasureContextOf(col);
        widths[size_t(col)] = GetColWidth(col);
    }
    const bool anyCovers =
        std::any_of(m_covers.begin(), m_covers.end(), [](const auto &byTop) { return !byTop.empty(); });
    // A column repeats texts (names, levels, stock phrases) that share one text id: each is met
    // again in a small table by its id, nearer at hand than the text's entry in the pool.
    struct SMeasured
    {
        quint32 text = CGridTextPool::kEmpty;
        int height = 0;
    };
    constexpr size_t kMeasuredPerCol = 128;
    std::vector<SMeasured> measured(m_cols.size() * kMeasuredPerCol);
    // A covered range spreads the height its text needs over its rows.
    std::vector<int> spread(size_t(std::max(0, toRow - fromRow + 1)), 0);
    // The view lays out every row again when told of new sizes: it hears only of heights that changed.
    bool changed = false;
    for (int row = fromRow; row <= toRow; ++row) {
        SRow &r = m_rows[size_t(row)];
        // Without covered ranges a row's height is that of its tallest text, which a row written
        // by a fill or fitted before may know: then none of its cells is read.
        if (!anyCovers && KnowsTallest(r)) {
            const int known = std::max(minimum, int(r.tallest));
            changed = changed || r.height != known;
            r.height = known;
            continue;
        }
        PrefetchRowTexts(row + kPrefetchRows, toRow, contexts, anyCovers);
        int height = std::max(minimum, spread[size_t(row - fromRow)]);
        int tallest = 0;
        const quint32 *texts = r.slot == CGridCellBlocks::kNoSlot ? nullptr : m_cells.Texts(r.slot);
        for (int col = 1; texts && col <= GetColCount(); ++col) {
            if (CGridCellBlocks::TextOf(texts[col]) == CGridTextPool::kEmpty || m_cols[size_t(col)].hidden)
                continue;
            const SCell cell = m_cells.Get(r.slot, col);
            int width = widths[size_t(col)];
            int rows = 1;
            const std::optional<SGridRange> cover = anyCovers ? GetCoveredCells(row, col) : std::nullopt;
            if (cover) {
                if (cover->top != row || cover->left != col)
                    continue;
                for (int c = col + 1; c <= cover->right; ++c)
                    width += m_cols[size_t(c)].hidden ? 0 : GetColWidth(c);
                rows = cover->RowCount();
            }
            const bool ownFont = cell.style != 0 && HasFont(m_styles[cell.style]);
            const bool inContext = !ownFont && !cover;
            SMeasured *known =
                inContext ? &measured[size_t(col) * kMeasuredPerCol + cell.text % kMeasuredPerCol] : nullptr;
            if (known && known->text == cell.text) {
                height = std::max(height, known->height);
                tallest = std::max(tallest, known->height);
                continue;
            }
            int needed;
            if (inContext) {
                needed = ContextHeight(col, cell.text, m_texts.Text(cell.text));
            } else {
                const SGridStyle *font = &m_cols[size_t(col)].measureFont;
                SGridStyle own;
                if (ownFont) {
                    own = m_styles[cell.style];
                    own.Inherit(*font);
                    font = &own;
                }
                needed = MeasureHeight(m_texts.Text(cell.text), *font, width);
            }
            if (known)
                *known = {cell.text, needed};
            if (rows == 1) {
                height = std::max(height, needed);
                tallest = std::max(tallest, needed);
            } else {
                const int share = (needed + rows - 1) / rows;
                height = std::max(height, share);
                for (int k = row + 1; k <= std::min(toRow, row + rows - 1); ++k)
                    spread[size_t(k - fromRow)] = std::max(spread[size_t(k - fromRow)], share);
            }
        }
        changed = changed || r.height != height;
        r.height = height;
        if (!anyCovers)
            KeepTallest(row, {m_fitEpoch, tallest});
    }
    if (changed)
        NotifySizes();
}

void CGridCore::SetZoom(int percent)
{
    if (percent <= 0)
        return;
    m_zoom = percent;
    NotifySizes();
}

bool CGridCore::GetCurrentCell(int *row, int *col) const
{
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
    if (!GetBaseComposedStyle(row, col).mayBecomeCurrent.value_or(true) || !Listener().CanBecomeCurrent(row, col))
        return false;
    if (!(keyFlags & (GRID_KEY_SHIFT | GRID_MOUSE_TRACKING)) && !m_selection.isEmpty()) {
        m_selection.clear();
        if (m_observer && !m_lockUpdate)
            m_observer->SelectionChanged();
    }
    const bool moved = row != m_currentRow || col != m_currentCol;
    m_currentRow = row;
    m_currentCol = col;
    if (m_observer)
        m_observer->CurrentCellChanged(row, col, scroll);
    if (moved)
        Listener().OnCurrentCellMoved(row, col);
    return true;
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
        m_pendingRange = {std::min(m_pendingRange.top, range.top),
            std::min(m_pendingRange.left, range.left),
            std::max(m_pendingRange.bottom, range.bottom),
            std::max(m_pendingRange.right, range.right)};
    } else if (m_pending == Pending::Sizes) {
        m_pending = Pending::Reset;
    }
}

void CGridCore::NotifySizes()
{
    if (!m_observer)
        return;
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
    m_observer->SelectionChanged();
}

void CGridCore::RegisterControl(int controlId, GridControlKind kind)
{
    m_controls.insert(controlId, kind);
}

GridControlKind CGridCore::GetControlKind(int controlId) const
{
    return m_controls.value(controlId, GridControlKind::Static);
}

void CGridCore::SetTextToValueHook(int controlId, TextToValueHook hook)
{
    m_textToValue.insert(controlId, std::move(hook));
}

bool CGridCore::IsCellEditable(int row, int col) const
{
    if (row < 1 || col < 1 || !IsValidCell(row, col) || IsRowHidden(row) || IsColHidden(col))
        return false;
    return !BaseAttribute(row, col, &SGridStyle::readOnly, false)
        && GetControlKind(BaseAttribute(row, col, &SGridStyle::control, GRID_CONTROL_STATIC))
        != GridControlKind::Static;
}

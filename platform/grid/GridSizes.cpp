// The grid's sizes: column widths, row heights and the fitting of heights to the wrapped texts.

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
    return style.fontFace || style.fontSize || style.bold || style.italic || style.underline;
}

// The attributes of style that HasFont looks at, the others left out.
SGridStyle FontOf(const SGridStyle &style)
{
    SGridStyle font;
    font.fontFace = style.fontFace;
    font.fontSize = style.fontSize;
    font.bold = style.bold;
    font.italic = style.italic;
    font.underline = style.underline;
    return font;
}

} // namespace
void CGridCore::SetTextMeasure(IGridTextMeasure *measure)
{
    m_measure = measure;
    ForgetMeasureContexts();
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

quint32 CGridCore::MeasureContextOf(int col)
{
    SColumn &column = m_cols[size_t(col)];
    if (column.measureContext != 0)
        return column.measureContext;
    column.measureFont = col == 0 ? m_header : column.style;
    column.measureFont.Inherit(m_standard);
    const SGridStyle font = FontOf(column.measureFont);
    const int width = GetColWidth(col);
    if (m_nextMeasureContext == CGridTextPool::kMeasureContexts) {
        // Only a very long life of changing widths and fonts uses up the numbers: they start over.
        m_texts.ForgetMeasuredHeights();
        ForgetMeasureContexts();
        m_nextMeasureContext = 1;
    }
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

int CGridCore::ContextHeight(int col, quint32 text, const QString &value)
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

void CGridCore::FollowTallest(int row, int col, const SCell &before, const SCell &after)
{
    SRow &r = m_rows[size_t(row)];
    // The fitting of heights reads neither the row-header column nor hidden columns (showing one
    // again forgets every row's tallest text).
    if (!KnowsTallest(r) || col == 0 || m_cols[size_t(col)].hidden)
        return;
    const bool fontBefore = before.style != 0 && HasFont(m_styles[before.style]);
    const bool fontAfter = after.style != 0 && HasFont(m_styles[after.style]);
    if (before.text == after.text && (before.style == after.style || (!fontBefore && !fontAfter)))
        return;
    if (before.text == CGridTextPool::kEmpty && after.text == CGridTextPool::kEmpty)
        return;
    // The text that goes may have been the tallest, and a font of its own is measured by the fitting.
    if (before.text != CGridTextPool::kEmpty || fontAfter) {
        r.fitEpoch = 0;
        return;
    }
    const int height = ContextHeight(col, after.text, m_texts.Text(after.text));
    if (KnowsTallest(r)) // unless measuring it started the contexts over
        KeepTallest(r, std::max(int(r.tallest), height));
}

void CGridCore::KeepTallest(SRow &row, int height)
{
    const bool kept = height <= std::numeric_limits<quint16>::max();
    row.fitEpoch = kept ? m_fitEpoch : 0;
    row.tallest = kept ? quint16(height) : 0;
}

int CGridCore::TextHeight(int col, const SCell &cell, int width)
{
    const bool ownFont = cell.style != 0 && HasFont(m_styles[cell.style]);
    if (!ownFont && width == GetColWidth(col))
        return ContextHeight(col, cell.text, m_texts.Text(cell.text));
    SGridStyle font = ownFont ? m_styles[cell.style] : SGridStyle();
    MeasureContextOf(col); // makes measureFont the column's font
    font.Inherit(m_cols[size_t(col)].measureFont);
    return MeasureHeight(m_texts.Text(cell.text), font, width);
}

void CGridCore::FitRowHeights(int fromRow, int toRow)
{
    m_rowsFitted = true;
    if (toRow < 0)
        toRow = GetRowCount();
    fromRow = std::max(fromRow, 0);
    toRow = std::min(toRow, GetRowCount());
    const int minimum = GetDefaultRowHeight();
    // Looking for a covered range costs a search per cell, which a grid without any is spared.
    const bool anyCovers =
        std::any_of(m_covers.begin(), m_covers.end(), [](const auto &byTop) { return !byTop.empty(); });
    // The heights met lately in each column, by text and attributes. A text's entry in the pool
    // keeps its height in one context, and a text in columns of several widths (a level, a status)
    // would be measured again in each of them, row after row: with this table a refit after a
    // width change measures it once for each.
    struct SKnown
    {
        quint32 text = CGridTextPool::kEmpty;
        quint32 style = 0;
        int height = 0;
    };
    constexpr size_t kKnownPerCol = 128;
    std::vector<SKnown> known(m_cols.size() * kKnownPerCol);
    // A covered range spreads the height its text needs over its rows.
    std::vector<int> spread(size_t(std::max(0, toRow - fromRow + 1)), 0);
    // The view lays out every row again when told of new sizes: it hears only of heights that changed.
    bool changed = false;
    for (int row = fromRow; row <= toRow; ++row) {
        SRow &r = m_rows[size_t(row)];
        // A row written by a fill, or fitted before, knows its tallest text: none of its cells is read.
        if (!anyCovers && KnowsTallest(r)) {
            const int fitted = std::max(minimum, int(r.tallest));
            changed = changed || r.height != fitted;
            r.height = fitted;
            continue;
        }
        int height = std::max(minimum, spread[size_t(row - fromRow)]);
        int tallest = 0; // of the texts that cover no other cells
        for (int col = 1; r.slot != CGridCellBlocks::kNoSlot && col <= GetColCount(); ++col) {
            const SCell cell = m_cells.Get(r.slot, col);
            if (cell.text == CGridTextPool::kEmpty || m_cols[size_t(col)].hidden)
                continue;
            const std::optional<SGridRange> cover = anyCovers ? GetCoveredCells(row, col) : std::nullopt;
            if (!cover) {
                SKnown &met = known[size_t(col) * kKnownPerCol + cell.text % kKnownPerCol];
                if (met.text != cell.text || met.style != cell.style)
                    met = {cell.text, cell.style, TextHeight(col, cell, GetColWidth(col))};
                tallest = std::max(tallest, met.height);
                continue;
            }
            if (cover->top != row || cover->left != col)
                continue; // shown under the range's top-left cell
            int width = 0;
            for (int c = col; c <= cover->right; ++c)
                width += IsColHidden(c) ? 0 : GetColWidth(c);
            const int rows = cover->RowCount();
            const int share = (TextHeight(col, cell, width) + rows - 1) / rows;
            height = std::max(height, share);
            for (int k = row + 1; k <= std::min(toRow, row + rows - 1); ++k)
                spread[size_t(k - fromRow)] = std::max(spread[size_t(k - fromRow)], share);
        }
        const int fitted = std::max(height, tallest);
        changed = changed || r.height != fitted;
        r.height = fitted;
        if (!anyCovers)
            KeepTallest(r, tallest);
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

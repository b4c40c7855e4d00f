#include "platform/grid/GridCore.h"

#include <algorithm>
#include <numeric>

void CGridCore::SortRows(int col, bool ascending, int fromRow, int toRow)
{
    if (toRow < 0)
        toRow = GetRowCount();
    fromRow = std::max(fromRow, 1);
    toRow = std::min(toRow, GetRowCount());
    if (col < 0 || col > GetColCount() || fromRow > toRow)
        return;
    const size_t count = size_t(toRow - fromRow + 1);
    std::vector<QString> keys(count);
    for (size_t k = 0; k < count; ++k) {
        const int row = fromRow + int(k);
        keys[k] = GetValue(row, col);
        Listener().GetSortKey(row, col, keys[k]);
    }
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t(0));
    // Keys compare as text; equal keys keep their order in both directions.
    std::stable_sort(order.begin(), order.end(), [&keys, ascending](size_t a, size_t b) {
        const int cmp = keys[a].compare(keys[b], Qt::CaseInsensitive);
        return ascending ? cmp < 0 : cmp > 0;
    });
    std::vector<SRow> sorted;
    sorted.reserve(count);
    for (size_t k : order)
        sorted.push_back(std::move(m_rows[size_t(fromRow) + k]));
    std::move(sorted.begin(), sorted.end(), m_rows.begin() + fromRow);
    // Rows no longer stand together: covered ranges over several rows in the sorted part dissolve.
    std::vector<int> newRowOf(count);
    for (size_t k = 0; k < count; ++k)
        newRowOf[order[k]] = fromRow + int(k);
    for (auto &byTop : m_covers) {
        std::map<int, SGridRange> kept;
        for (auto [top, range] : byTop) {
            if (range.bottom < fromRow || range.top > toRow) {
                kept[top] = range;
            } else if (range.RowCount() == 1) {
                range.top = range.bottom = newRowOf[size_t(range.top - fromRow)];
                kept[range.top] = range;
            }
        }
        byTop = std::move(kept);
    }
    m_rowIdsDirty = true;
    m_lastSort = {col, ascending};
    NotifyReset();
}

bool CGridCore::CellMatches(int row, int col, const SFindOptions &options) const
{
    const QString value = GetValue(row, col);
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (options.wholeCell)
        return value.compare(options.text, cs) == 0;
    return value.contains(options.text, cs);
}

bool CGridCore::FindFrom(int row, int col, bool includeStart)
{
    const int rows = GetRowCount();
    const int cols = GetColCount();
    if (rows < 1 || cols < 1 || m_find.text.isEmpty())
        return false;
    // Cells in reading order (rows, then columns within a row), forward or backward, wrapping once.
    const qint64 total = qint64(rows) * cols;
    qint64 start = qint64(std::clamp(row, 1, rows) - 1) * cols + (std::clamp(col, 1, cols) - 1);
    const int step = m_find.down ? 1 : -1;
    for (qint64 k = includeStart ? 0 : 1; k <= total; ++k) {
        const qint64 index = ((start + step * k) % total + total) % total;
        const int r = int(index / cols) + 1;
        const int c = int(index % cols) + 1;
        if (IsRowHidden(r) || IsColHidden(c) || !CellMatches(r, c, m_find))
            continue;
        SetCurrentCell(r, c, 0, true);
        return true;
    }
    return false;
}

bool CGridCore::Find(const SFindOptions &options)
{
    m_find = options;
    return FindNext();
}

bool CGridCore::FindNext()
{
    if (m_currentRow < 1)
        return FindFrom(m_find.down ? 1 : GetRowCount(), m_find.down ? 1 : GetColCount(), true);
    return FindFrom(m_currentRow, m_currentCol, false);
}

QString CGridCore::ReplacedText(const QString &text, const SFindOptions &options, const QString &replacement) const
{
    if (options.wholeCell)
        return replacement;
    QString replaced = text;
    replaced.replace(options.text, replacement, options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    return replaced;
}

bool CGridCore::Replace(const SFindOptions &options, const QString &replacement)
{
    m_find = options;
    if (m_find.text.isEmpty())
        return false;
    const int row = m_currentRow;
    const int col = m_currentCol;
    if (row >= 1 && col >= 1 && IsCellEditable(row, col) && CellMatches(row, col, m_find)) {
        const QString text = ReplacedText(GetValue(row, col), m_find, replacement);
        // As if typed: the control's report, then the stored value, one undo step.
        BeginUserEdit(row, col);
        ReportControlChange(row, col, text);
        EndUserEdit(true, text);
    }
    return FindNext();
}

int CGridCore::ReplaceAll(const SFindOptions &options, const QString &replacement)
{
    m_find = options;
    if (m_find.text.isEmpty())
        return 0;
    int count = 0;
    const bool locked = LockUpdate(true);
    BeginTrans();
    for (int row = 1; row <= GetRowCount(); ++row) {
        for (int col = 1; col <= GetColCount(); ++col) {
            if (!IsCellEditable(row, col) || !CellMatches(row, col, m_find))
                continue;
            const QString text = ReplacedText(GetValue(row, col), m_find, replacement);
            BeginUserEdit(row, col);
            ReportControlChange(row, col, text);
            EndUserEdit(true, text);
            ++count;
        }
    }
    CommitTrans();
    LockUpdate(locked);
    return count;
}

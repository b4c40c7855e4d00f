#include "platform/grid/GridCore.h"

#include <algorithm>
#include <numeric>

#include "base/LanguageText.h"
#include "base/Prefetch.h"
#include "platform/grid/GridCellRules.h"

namespace {

constexpr size_t kFetchAhead = 16;

// The index kept for key, after keeping next for it when it has none.
template <typename Key>
quint32 IndexOf(QHash<Key, quint32> &indexes, const Key &key, quint32 next)
{
    auto found = indexes.constFind(key);
    if (found == indexes.constEnd())
        found = indexes.insert(key, next);
    return *found;
}

} // namespace

void CGridCore::SortRows(int col, bool ascending, int fromRow, int toRow)
{
    if (toRow < 0)
        toRow = GetRowCount();
    fromRow = std::max(fromRow, 1);
    toRow = std::min(toRow, GetRowCount());
    if (col < 0 || col > GetColCount() || fromRow > toRow)
        return;
    const size_t count = size_t(toRow - fromRow + 1);
    // Rows holding the same key share a rank: each distinct key is compared with the others once,
    // and the rows are then placed by rank in one pass that keeps rows of equal keys in their order.
    // A column repeats its texts, so a large grid has far fewer distinct keys than rows.
    std::vector<QString> distinct;
    QHash<quint32, quint32> distinctOfText; // keys the owner left as the cell's text, by text id
    QHash<QString, quint32> distinctOfKey; // keys the owner supplied
    std::vector<quint32> rankOfRow(count); // first the index of the row's distinct key, then its rank
    for (size_t k = 0; k < count; ++k) {
        const int row = fromRow + int(k);
        // Sorted rows hold their cells in no order: the cells of rows ahead are fetched meanwhile.
        if (k + kFetchAhead < count) {
            const SRow &ahead = m_rows[size_t(row) + kFetchAhead];
            if (ahead.slot != CGridCellBlocks::kNoSlot)
                PrefetchLine(&m_cells.Texts(ahead.slot)[col]);
        }
        const quint32 text = CellAt(row, col).text;
        const QString &value = m_texts.Text(text);
        QString key = value;
        Listener().GetSortKey(row, col, key);
        const auto next = quint32(distinct.size());
        const bool ownText = key.constData() == value.constData() && key.size() == value.size();
        const quint32 index = ownText ? IndexOf(distinctOfText, text, next) : IndexOf(distinctOfKey, key, next);
        if (index == next)
            distinct.push_back(std::move(key));
        rankOfRow[k] = index;
    }
    // Keys are ordered as the system's language sorts texts, ignoring case; keys that compare equal
    // get one rank.
    const std::vector<quint32> rankOfDistinct = CTextCollator().Ranks(distinct);
    const quint32 ranks =
        rankOfDistinct.empty() ? 0 : *std::max_element(rankOfDistinct.begin(), rankOfDistinct.end()) + 1;
    for (quint32 &rank : rankOfRow)
        rank = ascending ? rankOfDistinct[rank] : ranks - 1 - rankOfDistinct[rank];
    // Equal keys keep their order in both directions.
    std::vector<size_t> start(size_t(ranks) + 1, 0);
    for (const quint32 rank : rankOfRow)
        ++start[rank + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    // Where each row goes.
    std::vector<quint32> newRowOf(count);
    for (size_t k = 0; k < count; ++k)
        newRowOf[k] = quint32(start[rankOfRow[k]]++);
    // Rows no longer stand together: covered ranges over several rows in the sorted part dissolve.
    for (auto &byTop : m_covers) {
        std::map<int, SGridRange> kept;
        for (auto [top, range] : byTop) {
            if (range.bottom < fromRow || range.top > toRow) {
                kept[top] = range;
            } else if (range.RowCount() == 1) {
                range.top = range.bottom = fromRow + int(newRowOf[size_t(range.top - fromRow)]);
                kept[range.top] = range;
            }
        }
        byTop = std::move(kept);
    }
    // The rows move there cycle by cycle, without a second vector of rows.
    for (size_t k = 0; k < count; ++k) {
        while (newRowOf[k] != k) {
            const size_t target = newRowOf[k];
            std::swap(m_rows[size_t(fromRow) + k], m_rows[size_t(fromRow) + target]);
            std::swap(newRowOf[k], newRowOf[target]);
        }
    }
    m_rowIdsDirty = true;
    m_lastSort = {col, ascending};
    NotifyReset();
}

QString CGridCore::GetShownText(int row, int col) const
{
    const GridControlKind kind = GetControlKind(BaseAttribute(row, col, &SGridStyle::control, GRID_CONTROL_STATIC));
    SGridStyle choices;
    if (kind == GridControlKind::DropDownList)
        choices.choiceList = BaseAttribute(row, col, &SGridStyle::choiceList, QString());
    if (kind == GridControlKind::CheckBox)
        choices.checked = GetBaseComposedStyle(row, col).checked;
    return ShownTextOfValue(kind, GetValue(row, col), choices);
}

namespace {

// The search of options, as the system's language compares texts.
CTextMatcher MatcherOf(const CGridCore::SFindOptions &options)
{
    return CTextMatcher(options.text, options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive, options.wholeCell);
}

} // namespace

bool CGridCore::CellMatches(int row, int col, const CTextMatcher &matcher) const
{
    // The user searches what the cells show, not what they store.
    return matcher.Matches(GetShownText(row, col));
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
    const CTextMatcher matcher = MatcherOf(m_find);
    for (qint64 k = includeStart ? 0 : 1; k <= total; ++k) {
        const qint64 index = ((start + step * k) % total + total) % total;
        const int r = int(index / cols) + 1;
        const int c = int(index % cols) + 1;
        if (IsRowHidden(r) || IsColHidden(c) || !CellMatches(r, c, matcher))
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

bool CGridCore::Replace(const SFindOptions &options, const QString &replacement)
{
    m_find = options;
    if (m_find.text.isEmpty())
        return false;
    const int row = m_currentRow;
    const int col = m_currentCol;
    const CTextMatcher matcher = MatcherOf(m_find);
    if (row >= 1 && col >= 1 && IsCellEditable(row, col) && CellMatches(row, col, matcher))
        ReplaceInCell(row, col, matcher, replacement);
    return FindNext();
}

bool CGridCore::ReplaceInCell(int row, int col, const CTextMatcher &matcher, const QString &replacement)
{
    // The shown text is replaced and the result taken as a paste takes it, so that a list cell keeps
    // an entry's index and a date cell a day number. A new text that names no entry or no date
    // leaves the cell as it was rather than emptying it.
    const QString text = matcher.Replaced(GetShownText(row, col), replacement);
    const std::optional<SConversion> converted = ConvertPastedText(row, col, text);
    if (!converted || (converted->stored.isEmpty() && !text.isEmpty()))
        return false;
    // As if typed: the control's report, then the stored value, one undo step.
    BeginUserEdit(row, col);
    ReportControlChange(row, col, converted->reported);
    EndUserEdit(true, converted->stored);
    return true;
}

int CGridCore::ReplaceAll(const SFindOptions &options, const QString &replacement)
{
    m_find = options;
    if (m_find.text.isEmpty())
        return 0;
    int count = 0;
    const CTextMatcher matcher = MatcherOf(m_find);
    const bool locked = LockUpdate(true);
    BeginTrans();
    for (int row = 1; row <= GetRowCount(); ++row) {
        for (int col = 1; col <= GetColCount(); ++col) {
            if (IsCellEditable(row, col) && CellMatches(row, col, matcher)
                && ReplaceInCell(row, col, matcher, replacement))
                ++count;
        }
    }
    CommitTrans();
    LockUpdate(locked);
    return count;
}

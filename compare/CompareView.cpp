/*
 * Turns a compare list into table rows, one per pair or one per line of the current pair's
 * composite, and answers questions about them by row index. SetList comes first; ExpandPair then
 * obtains the composite and fills the expanded rows, which point into the pair's sections and
 * lines. Those pointers hold only while the pair keeps its results, so discarding results has to
 * be followed by new rows. A change of filter or option saves the reading position as a line
 * number, rebuilds, and looks the number up again.
 */
#include "compare/CompareView.h"

#include <algorithm>
#include <new>

#include "base/Codec.h"
#include "compare/CompareList.h"
#include "compare/LineMatching.h"
#include "compare/LineRecord.h"

using namespace Qt::Literals::StringLiterals;
using namespace SectionStates;

namespace {

bool IsCommon(int state)
{
    return state == SAME;
}

bool PassesFilter(int filter, int state)
{
    switch (filter) {
    case CCompareView::CURRENT_FILE_ONLY:
        return state != RIGHT_ONLY && state != MOVED_RIGHT;
    case CCompareView::OTHER_FILE_ONLY:
        return state != LEFT_ONLY && state != MOVED_LEFT;
    default:
        return true;
    }
}

} // namespace

void CCompareView::SetList(std::unique_ptr<CompareList> list)
{
    // A second list is dropped: the rows and m_currentPair point into the first.
    if (m_list || !list)
        return;
    m_list = std::move(list);
    BuildOutlineRows();
}

qsizetype CCompareView::GetRowCount() const
{
    return m_expanded ? qsizetype(m_expandedRows.size()) : qsizetype(m_outlineRows.size());
}

void CCompareView::BuildOutlineRows()
{
    m_expanded = false;
    m_expandedRows.clear();
    m_outlineRows.clear();
    m_tagWidth = m_textWidth = 0;
    if (!m_list)
        return;
    // Every pair state passes the outline.
    for (const std::unique_ptr<ComparePair> &pair : m_list->pairs) {
        m_outlineRows.push_back(pair.get());
        m_tagWidth = std::max<qint64>(m_tagWidth, pair->name.size());
        m_textWidth = std::max<qint64>(m_textWidth, pair->result.size());
    }
}

bool CCompareView::ExpandRow(qsizetype row)
{
    if (m_expanded || !RowExists(row))
        return false;
    return ExpandPair(m_outlineRows[size_t(row)]);
}

bool CCompareView::ExpandPair(ComparePair *pair)
{
    if (!pair)
        return false;
    m_currentPair = pair;
    // The empty stop token never reports a stop, so the matching runs to its end on the calling
    // thread.
    const SectionList *composite = ComparePair_GetComposite(*pair, CompareOptions{m_ignoreBlanks, {}});
    if (!composite)
        return false;

    try {
        // m_expanded is already true if this throws, which is why the handler rebuilds the outline
        // instead of just returning.
        BuildExpandedRows(*composite);
    } catch (const std::bad_alloc &) {
        // Without room for the rows the pair stays in the outline.
        BuildOutlineRows();
        return false;
    }
    return true;
}

void CCompareView::BuildExpandedRows(const SectionList &composite)
{
    m_expanded = true;
    m_expandedRows.clear();
    qsizetype count = 0;
    for (const Section &section : composite) {
        if (PassesFilter(m_filter, section.state))
            count += qsizetype(section.Length());
    }
    m_expandedRows.reserve(size_t(count));
    m_tagWidth = 5;
    m_textWidth = 0;
    for (const Section &section : composite) {
        if (!PassesFilter(m_filter, section.state))
            continue;
        ForEachCompositeRow(section, [&](const LineRecord *line, qint64 left, qint64 right) {
            m_expandedRows.push_back({line, &section, left, right});
            m_textWidth = std::max(m_textWidth, LineRecord_DisplayLength(*line, TAB_WIDTH));
        });
    }
}

const CCompareView::ViewRow *CCompareView::GetExpandedRow(qsizetype row) const
{
    return m_expanded && RowExists(row) ? &m_expandedRows[size_t(row)] : nullptr;
}

QString CCompareView::GetCellText(qsizetype row, int column) const
{
    if (!RowExists(row))
        return {};
    if (!m_expanded) {
        const ComparePair *pair = m_outlineRows[size_t(row)];
        return column == TAG_COLUMN ? pair->name : pair->result;
    }
    const ViewRow &shown = m_expandedRows[size_t(row)];
    if (column == TEXT_COLUMN)
        return DecodeAnsi(shown.line->text, qsizetype(shown.line->length));
    // Moved blocks carry the tag of the file whose place they show; common lines get a blank.
    switch (shown.section->state) {
    case LEFT_ONLY:
    case MOVED_LEFT:
        return u"(1)"_s;
    case RIGHT_ONLY:
    case MOVED_RIGHT:
        return u"(2)"_s;
    default:
        return u" "_s;
    }
}

int CCompareView::GetRowState(qsizetype row) const
{
    if (!RowExists(row))
        return 0;
    return m_expanded ? m_expandedRows[size_t(row)].section->state : m_outlineRows[size_t(row)]->state;
}

qint64 CCompareView::GetLeftNumber(qsizetype row) const
{
    const ViewRow *shown = GetExpandedRow(row);
    if (!shown)
        return 0;
    return shown->section->state == MOVED_RIGHT ? -shown->leftNumber : shown->leftNumber;
}

qint64 CCompareView::GetRightNumber(qsizetype row) const
{
    const ViewRow *shown = GetExpandedRow(row);
    if (!shown)
        return 0;
    return shown->section->state == MOVED_LEFT ? -shown->rightNumber : shown->rightNumber;
}

qsizetype CCompareView::FindChange(qsizetype row, bool forward) const
{
    const qsizetype count = GetRowCount();
    if (forward) {
        if (!RowExists(row))
            return -1;
        if (!m_expanded) {
            // The outline search includes row itself, so a caller that wants the next pair starts
            // one row further.
            for (qsizetype i = row; i < count; ++i) {
                if (GetRowState(i) == PairStates::DIFFERENT)
                    return i;
            }
            return -1;
        }
        // Leaves the change that holds row, then the common rows behind it. With rows common,
        // common, changed, changed, common, changed, a start at 2 gives 5 and a start at 0 gives
        // 2.
        qsizetype i = row;
        while (i < count && !IsCommon(GetRowState(i)))
            ++i;
        while (i < count && IsCommon(GetRowState(i)))
            ++i;
        return i < count ? i : -1;
    }
    if (row <= 0 || row >= count)
        return -1;
    if (!m_expanded) {
        for (qsizetype i = row; i >= 0; --i) {
            if (GetRowState(i) == PairStates::DIFFERENT)
                return i;
        }
        return -1;
    }
    // In the same six rows a start at 5 gives 3, the end of the change before, from which
    // FindChangeStart leads to 2. With no change left, i has run down to -1.
    qsizetype i = row;
    while (i >= 0 && !IsCommon(GetRowState(i)))
        --i;
    while (i >= 0 && IsCommon(GetRowState(i)))
        --i;
    return i;
}

qsizetype CCompareView::FindChangeStart(qsizetype row) const
{
    if (!m_expanded || !RowExists(row) || IsCommon(GetRowState(row)))
        return row;
    while (row > 0 && !IsCommon(GetRowState(row - 1)))
        --row;
    return row;
}

qsizetype CCompareView::FindRowByNumber(qint64 number, bool right) const
{
    if (!m_expanded)
        return -1;
    // For a real line number, negated numbers and 0 are passed over. When the line itself is
    // filtered out, the first row with a higher number is taken instead.
    for (qsizetype i = 0; i < GetRowCount(); ++i) {
        if ((right ? GetRightNumber(i) : GetLeftNumber(i)) >= number)
            return i;
    }
    return -1;
}

qsizetype CCompareView::FindMovedCounterpart(qsizetype row) const
{
    const int state = GetRowState(row);
    if (!m_expanded || (state != MOVED_LEFT && state != MOVED_RIGHT))
        return -1;
    // The line's number on the other side is its place there, shown negated on this side.
    const bool right = state == MOVED_LEFT;
    const qint64 number = right ? -GetRightNumber(row) : -GetLeftNumber(row);
    if (number == 0) // a blank line the other place does not have
        return -1;
    // For the row reading 12 and -40 the number sought is 40, which the row at the other place
    // shows without the minus. The filter may have left that row out, which gives -1.
    for (qsizetype i = 0; i < GetRowCount(); ++i) {
        if ((right ? GetRightNumber(i) : GetLeftNumber(i)) == number)
            return i;
    }
    return -1;
}

std::optional<CCompareView::SPosition> CCompareView::PositionOf(qsizetype row) const
{
    if (!m_expanded || !RowExists(row))
        return std::nullopt;
    const int state = GetRowState(row);
    // Lines shown at their place in the right file are tracked by their right number, as their
    // left one is 0 or negated.
    if (state == RIGHT_ONLY || state == MOVED_RIGHT)
        return SPosition{GetRightNumber(row), true};
    return SPosition{GetLeftNumber(row), false};
}

qsizetype CCompareView::Restore(const std::optional<SPosition> &position) const
{
    return position ? FindRowByNumber(position->number, position->right) : -1;
}

qsizetype CCompareView::ChangeFilter(int filter, qsizetype firstVisibleRow)
{
    m_filter = filter;
    if (!m_expanded) {
        BuildOutlineRows();
        return -1;
    }
    const std::optional<SPosition> position = PositionOf(firstVisibleRow);
    ExpandPair(m_currentPair);
    return Restore(position);
}

qsizetype CCompareView::Recompare(bool ignoreBlanks, qsizetype firstVisibleRow)
{
    m_ignoreBlanks = ignoreBlanks;
    // Taken before the results are discarded, since the rows point into them.
    const std::optional<SPosition> position = PositionOf(firstVisibleRow);
    const bool expanded = m_expanded;
    if (m_list) {
        for (const std::unique_ptr<ComparePair> &pair : m_list->pairs)
            ComparePair_DiscardResults(*pair);
    }
    // Outline rows point to the pairs themselves, which remain, so nothing needs to be rebuilt
    // here.
    if (!expanded)
        return -1;
    // The pair is expanded again directly: expanding an outline row is refused in the expanded view.
    if (!ExpandPair(m_currentPair)) {
        BuildOutlineRows();
        return -1;
    }
    return Restore(position);
}

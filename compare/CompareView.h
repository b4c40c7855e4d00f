#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "compare/CompareRecords.h"

// The rows a compare table shows for a compare list: in outline mode one row per file pair, in
// expanded mode one row per line of one pair's composite. Besides the cells it finds changes, keeps
// the reading position when the rows are rebuilt, and finds the other place of a moved block.
//
// A view belongs to the thread that shows it. A comparison made on another thread hands its finished
// list over with SetList; a recompare runs the matching on the view's own thread.
class CCompareView
{
public:
    // The expanded filters, numbered as the commands that choose them.
    static constexpr int CURRENT_FILE_ONLY = 188; // leaves out lines of the other file only
    static constexpr int OTHER_FILE_ONLY = 189; // leaves out lines of the current file only
    static constexpr int BOTH_FILES = 190;

    static constexpr int TAG_COLUMN = 0;
    static constexpr int TEXT_COLUMN = 1;
    static constexpr int TAB_WIDTH = 8;

    struct ViewRow
    {
        const LineRecord *line;
        const Section *section;
        qint64 leftNumber; // 0 when the line has no place in that file
        qint64 rightNumber;
    };

    // Attaches the list (once) and builds its outline rows.
    void SetList(std::unique_ptr<CompareList> list);

    bool IsExpanded() const { return m_expanded; }
    ComparePair *GetCurrentPair() const { return m_currentPair; }
    qsizetype GetRowCount() const;
    // In characters: outline, the longest pair name and result; expanded, 5 and the longest line.
    qint64 GetTagWidth() const { return m_tagWidth; }
    qint64 GetTextWidth() const { return m_textWidth; }

    int GetFilter() const { return m_filter; }
    bool GetIgnoreBlanks() const { return m_ignoreBlanks; }

    void BuildOutlineRows();
    // Expands the pair of an outline row; false in the expanded view, for a row that does not exist and
    // for a pair without results (a file that cannot be read).
    bool ExpandRow(qsizetype row);
    // Shows the pair's composite under the filter, running the comparison on first use.
    bool ExpandPair(ComparePair *pair);

    QString GetCellText(qsizetype row, int column) const;
    // The section state of an expanded row, the pair state of an outline row; 0 for no row.
    int GetRowState(qsizetype row) const;
    // The row's number in the left (right) file, negated on the other side of a moved block; 0 in the
    // outline view, for no row and for a line without a place in that file.
    qint64 GetLeftNumber(qsizetype row) const;
    qint64 GetRightNumber(qsizetype row) const;
    const ViewRow *GetExpandedRow(qsizetype row) const;

    // The next change from row on (forward) or the last row of the change before it; -1 for none.
    qsizetype FindChange(qsizetype row, bool forward) const;
    // The first row of the change that holds row (expanded: the run of rows that are not common);
    // row itself in the outline view, for a common row and for no row.
    qsizetype FindChangeStart(qsizetype row) const;
    // The first expanded row whose number on that side is number or more; -1 for none.
    qsizetype FindRowByNumber(qint64 number, bool right) const;
    // For a row of a moved block, the row of the same line at the block's other place; -1 otherwise.
    qsizetype FindMovedCounterpart(qsizetype row) const;

    // Rebuild the rows under a new filter, or after comparing again under a new ignore-blanks option,
    // keeping the line that was first visible. Both return the row to scroll to the top, -1 for none.
    qsizetype ChangeFilter(int filter, qsizetype firstVisibleRow);
    qsizetype Recompare(bool ignoreBlanks, qsizetype firstVisibleRow);

private:
    struct SPosition
    {
        qint64 number;
        bool right;
    };
    void BuildExpandedRows(const SectionList &composite);
    std::optional<SPosition> PositionOf(qsizetype row) const;
    qsizetype Restore(const std::optional<SPosition> &position) const;
    bool RowExists(qsizetype row) const { return row >= 0 && row < GetRowCount(); }

    std::unique_ptr<CompareList> m_list;
    bool m_expanded = false;
    ComparePair *m_currentPair = nullptr;
    qint64 m_tagWidth = 0;
    qint64 m_textWidth = 0;
    std::vector<ComparePair *> m_outlineRows;
    BigVector<ViewRow> m_expandedRows;
    int m_filter = BOTH_FILES;
    bool m_ignoreBlanks = true;
};

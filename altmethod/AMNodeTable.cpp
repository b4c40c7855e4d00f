/*
 * Keeps the ordered list of topics and answers lookups on it: a node's row, its title, and its
 * neighbours for Back and Next. The neighbour functions step through row positions, so moving a
 * row changes the navigation, while the numeric node values play no part in it. An unknown node
 * becomes row -1, which the callers turn into an empty title or 0.
 */
#include "altmethod/AMNodeTable.h"

#include "core/services/StringTable.h"

const CAMNodeTable &CAMNodeTable::Get()
{
    static const CAMNodeTable table;
    return table;
}

CAMNodeTable::CAMNodeTable()
    : m_rows({
        {AM_NODE_OVERVIEW, 1047, 0, 0},
        {AM_NODE_CONTENT, 1048, 1, 0},
        {AM_NODE_FEASIBILITY, 1051, 5, 0},
        {AM_NODE_JUSTIFICATION, 1071, 18, 0},
        {AM_NODE_RISK_ASSESSMENT, 1049, 2, 0},
        {AM_NODE_BEST_PRACTICES, 1052, 6, 0},
        {AM_NODE_CONTROL_SYSTEM, 1053, 4, 0},
        {AM_NODE_FUNCTIONAL_SAFETY, 1075, 7, 0},
        {AM_NODE_FAULT_ANNUNCIATION, 1056, 9, 0},
        {AM_NODE_EXCLUSIVITY, 1059, 12, 0},
        {AM_NODE_TAMPER, 1060, 13, 0},
        {AM_NODE_PROGRAM, 1061, 14, 0},
        {AM_NODE_PROCEDURES, 1076, 10, 0},
        {AM_NODE_TASKS, 1050, 3, 0},
        {AM_NODE_REVIEW, 1062, 15, 0},
        {AM_NODE_TECHNICAL_FILE, 1063, 16, 0},
        {AM_NODE_WHATS_NEXT, 1064, 17, 0},
    })
{
}

int CAMNodeTable::RowOf(int node) const
{
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].node == node)
            return int(row);
    }
    return -1;
}

QString CAMNodeTable::GetTitle(int node) const
{
    const int row = RowOf(node);
    return row < 0 ? QString() : LoadResString(m_rows[std::size_t(row)].titleId);
}

int AMNodeBefore(int node)
{
    const CAMNodeTable &table = CAMNodeTable::Get();
    const int row = table.RowOf(node);
    return row > 0 ? table.GetRows()[std::size_t(row - 1)].node : 0;
}

// Without the row >= 0 test, an unknown node (-1) would step to row 0 and return the first topic.
// Example: AM_NODE_CONTENT (2) is row 1, so the result is row 2, AM_NODE_FEASIBILITY (5).
int AMNodeAfter(int node)
{
    const CAMNodeTable &table = CAMNodeTable::Get();
    const int row = table.RowOf(node);
    return row >= 0 && row + 1 < int(table.GetRows().size()) ? table.GetRows()[std::size_t(row + 1)].node : 0;
}

#pragma once

#include <QString>

#include <vector>

// The topics of the alternative-method page, in tree order: all top level, each shown by one pane.
enum AMNode : int
{
    AM_NODE_OVERVIEW = 1,
    AM_NODE_CONTENT = 2,
    AM_NODE_RISK_ASSESSMENT = 3,
    AM_NODE_TASKS = 4,
    AM_NODE_FEASIBILITY = 5,
    AM_NODE_BEST_PRACTICES = 6,
    AM_NODE_CONTROL_SYSTEM = 7,
    AM_NODE_FAULT_ANNUNCIATION = 11,
    AM_NODE_EXCLUSIVITY = 14,
    AM_NODE_TAMPER = 15,
    AM_NODE_PROGRAM = 16,
    AM_NODE_REVIEW = 17,
    AM_NODE_TECHNICAL_FILE = 18,
    AM_NODE_WHATS_NEXT = 19,
    AM_NODE_JUSTIFICATION = 20,
    AM_NODE_FUNCTIONAL_SAFETY = 21,
    AM_NODE_PROCEDURES = 22,
};

struct SAMNode
{
    int node;
    unsigned titleId; // string table
    int image; // in image list 24
    int parent; // 0: top level
};

// The process-wide table of topics, in tree order.
class CAMNodeTable
{
public:
    static const CAMNodeTable &Get();

    const std::vector<SAMNode> &GetRows() const { return m_rows; }
    // The row of node, -1 when there is none.
    int RowOf(int node) const;
    QString GetTitle(int node) const;

private:
    CAMNodeTable();

    std::vector<SAMNode> m_rows;
};

// Back and Next over the topics (tree order; the topics have no children). 0 when there is none:
// Back on the first topic, Next on the last, where the page offers its next steps instead.
int AMNodeBefore(int node);
int AMNodeAfter(int node);

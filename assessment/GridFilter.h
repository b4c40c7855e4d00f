#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

#include "assessment/GridFilterCriteria.h"

class CAssessmentGrid;
class CGridCore;

// A hazard category of the rows and the hazards shown under it.
struct SFilterCategory
{
    QString name;
    QStringList hazards;
};

// The values the filter offers, as the rows show them: each list once per distinct text (compared
// exactly), in case-insensitive order with equal names in arrival order; categories in byte order.
struct SFilterValues
{
    QStringList subProcesses;
    QStringList users;
    QStringList tasks;
    QStringList altMethods;
    QStringList persons;
    std::vector<SFilterCategory> categories;
};

// The grid filter's work on the assessment grid's rows: gathering the values it offers, dropping
// criteria whose value is gone, hiding the rows that fail the criteria, and colouring the headers of
// the filtered columns.
class CGridFilter
{
public:
    CGridFilter(CAssessmentGrid &assess, CGridCore &grid, CGridCore *guide);

    // Every value list from the rows, persons and the fixed "Yes" and "No" among them.
    void GatherValues();
    // The persons responsible of the rows' hazards (their non-empty texts).
    void GatherPersonValues();
    const SFilterValues &GetValues() const { return m_values; }
    // No values: the rows of an analysis that goes must not keep its texts.
    void ClearValues() { m_values = SFilterValues(); }

    // Sets the criterion of the cell's column to the cell's value (nothing for a column without a kind).
    void AddCellCriterion(CGridFilterCriteria &criteria, int row, int col) const;
    // Clears the text kinds whose value no row shows any more (after a refill).
    void Prune(CGridFilterCriteria &criteria) const;
    // Shows the rows that meet the criteria and hides the others; colours the filtered columns'
    // headers in the grid and the guide strip.
    void Apply(const CGridFilterCriteria &criteria);

    // The visible row nearest to row (-1: the current row), the lower one of two as near; made current
    // in col (-1: the current column) when asked. 0 when every row is hidden.
    int SelectNearestVisibleRow(int row, bool setCurrent, bool scroll, int col);
    // The first visible row with a hazard, else the first visible row, else the first row with a
    // hazard, else 1.
    int FindFirstVisibleHazardRow() const;

private:
    void ColourHeaders(const CGridFilterCriteria &criteria);

    CAssessmentGrid &m_assess;
    CGridCore &m_grid;
    CGridCore *m_guide;
    SFilterValues m_values;
};

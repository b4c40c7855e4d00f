#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class CAssessmentGrid;

// Where a row of the assessment grid stands in the analysis, as the Identify Hazards page finds an
// item: the names from the top (the sub-process when the grid has that column, the user, the task),
// each only when its cell is not empty, and the row's hazard by name and category (both empty for a
// row without a hazard).
struct SAssessLocation
{
    QStringList path;
    QString hazard;
    QString category;
};

// Nothing for a row outside the grid's data rows.
std::optional<SAssessLocation> LocationOfRow(const CAssessmentGrid &assess, int row);

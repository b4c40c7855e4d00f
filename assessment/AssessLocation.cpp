#include "assessment/AssessLocation.h"

#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentGrid.h"
#include "core/records/HazardInfo.h"

std::optional<SAssessLocation> LocationOfRow(const CAssessmentGrid &assess, int row)
{
    const AssessRowRecord *record = row > 0 ? assess.GetRowRecord(row) : nullptr;
    if (!record)
        return std::nullopt;
    SAssessLocation location;
    for (const int columnId : {AssessColumn::SUB_PROCESS, AssessColumn::USER, AssessColumn::TASK}) {
        if (assess.FindColumn(columnId) <= 0)
            continue;
        if (const QString text = assess.GetCellText(row, columnId); !text.isEmpty())
            location.path.append(text);
    }
    if (record->hazard) {
        location.hazard = record->hazard->GetName();
        location.category = record->hazard->GetTypeLabel();
    }
    return location;
}

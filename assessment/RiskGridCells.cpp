/*
 * Turns what a risk model reports into cell colours and tip text, and readies a grid core before a
 * pane's cells are drawn into it.
 */
#include "assessment/RiskGridCells.h"

#include "assessment/AssessStringIds.h"
#include "core/records/RiskModelBase.h"
#include "core/services/StringTable.h"
#include "platform/grid/GridCore.h"
#include "riskscoring/FileTime.h"
#include "riskscoring/RiskModel.h"

namespace RiskGridCells {

GridColor FromColorRef(quint32 colorRef)
{
    // Swaps the outer bytes and keeps the middle one, so 0x00332211 becomes 0x112233; the top byte
    // is dropped.
    return ((colorRef & 0xFF) << 16) | (colorRef & 0xFF00) | ((colorRef >> 16) & 0xFF);
}

GridColor LevelColor(const CRiskModelBase &model, int phase, int factor, int index)
{
    quint32 color = 0xFFFFFF;
    if (!model.GetInfo(14, phase, factor, index, nullptr, &color))
        return WHITE;
    return FromColorRef(color);
}

QString InfoText(const CRiskModelBase &model)
{
    QString name;
    QString description;
    model.GetInfo(0, 1, 0, 0, &name);
    model.GetInfo(3, 1, 0, 0, &description);
    // The modified time is read only from a CRiskModel; for another model type its place in the
    // text is filled with an empty string.
    const auto *system = dynamic_cast<const CRiskModel *>(&model);
    const QString modified = system ? FormatFileTimeText(system->GetLastModified()) : QString();
    return FillPrintfFields(LoadResString(IDS_RISK_SYSTEM_INFO), {name, description, modified});
}

void PrepareGrid(CGridCore &grid, int rows, int cols)
{
    grid.SetUndoRecording(false);
    grid.SetReadOnlyProtection(false);
    grid.RegisterControl(CHECK_BOX_CONTROL, GridControlKind::CheckBox);
    grid.SetRowCount(rows);
    grid.SetColCount(cols);
    grid.SetRowHeight(0, 0);
    grid.SetColWidth(0, 0);
}

} // namespace RiskGridCells

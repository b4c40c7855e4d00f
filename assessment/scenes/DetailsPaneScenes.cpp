// The pictures of the details panes under the assessment grid: the sample analysis on the page with
// the current cell in a column of each pane's group.

#include <QCheckBox>
#include <QComboBox>

#include <memory>

#include "app/RecordClasses.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentPage.h"
#include "assessment/DetailsPaneTables.h"
#include "assessment/panes/DetailsPaneDlg.h"
#include "assessment/panes/DetailsPaneHost.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/HazardInfo.h"
#include "library/ActiveChecklist.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridView.h"
#include "scenes/SceneRegistry.h"
#include "ui/UiHelpers.h"
#include "workspace/QuillestraPropertySheet.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Pictures the assessment sheet with the details pane for a chosen column showing. The render
// functions pass RenderPaneOf a column id and, for the two status pictures, a callback that sets
// the pane's controls. RenderPaneOf opens the sample, puts the current cell on a hazard row in
// that column, runs the callback on the pane shown and grabs the whole sheet. If the sample, the
// cell or the pane can't be had, the result is a null image.
constexpr QSize SHEET_SIZE(1100, 720);

// The sample on the sheet's assessment page, the current cell on the first hazard row in the column.
QImage RenderPaneOf(const SSceneContext &context, int columnId, const std::function<void(CDetailsPaneDlg &)> &prepare)
{
    CQuillestraDoc doc;
    if (GetRecordClasses().empty() || !doc.OnOpenDocument(context.sampleAnalysis) || !doc.GetAnalysisInfo())
        return {};
    // Declared after doc, so it is destroyed first and its page never outlives the document it was
    // given.
    CQuillestraPropertySheet sheet(GetActiveChecklist(), nullptr, &MakeAssessmentSheetPage);
    auto *page = static_cast<CAssessmentPage *>(sheet.GetSheetPage(1));
    page->ResetView(&doc);
    sheet.setCurrentIndex(1);
    GrabWidget(sheet, SHEET_SIZE, &page->GridView());
    CGridCore &grid = page->GridView().Grid();
    int row = 1;
    // The bound is tested before the record is fetched. Rows count from 1: with four rows and no
    // hazard, row ends at 5 and the check below gives up.
    while (row <= grid.GetRowCount() && !page->Core().GetRowRecord(row)->hazard)
        ++row;
    const int col = page->Core().FindColumn(columnId);
    if (col <= 0 || row > grid.GetRowCount() || !grid.SetCurrentCell(row, col))
        return {};
    // Asked for only after the current cell has moved, since the cell's column decides which pane
    // shows.
    CDetailsPaneDlg *pane = page->DetailsPanes().GetShownPane();
    if (!pane)
        return {};
    // An empty function tests false, so scenes that pass {} picture the pane as loaded.
    if (prepare)
        prepare(*pane);
    return GrabWidget(sheet, SHEET_SIZE, &page->GridView());
}

QImage RenderTaskForm(const SSceneContext &context)
{
    return RenderPaneOf(context, AssessColumn::TASK, {});
}

QImage RenderHazardForm(const SSceneContext &context)
{
    return RenderPaneOf(context, AssessColumn::HAZARD, {});
}

// A target date shows with TBD.
QImage RenderStatusPane(const SSceneContext &context)
{
    return RenderPaneOf(context, AssessColumn::STATUS, [](CDetailsPaneDlg &pane) {
        if (auto *status = qobject_cast<QComboBox *>(FindControlById(&pane, PaneControls::STATUS)))
            status->setCurrentIndex(CHazardInfo::STATUS_TBD);
    });
}

// Complete with its completion date ticked.
QImage RenderCompleteStatusPane(const SSceneContext &context)
{
    return RenderPaneOf(context, AssessColumn::STATUS, [](CDetailsPaneDlg &pane) {
        if (auto *status = qobject_cast<QComboBox *>(FindControlById(&pane, PaneControls::STATUS)))
            status->setCurrentIndex(CHazardInfo::STATUS_COMPLETE);
        if (QWidget *date = FindControlById(&pane, PaneControls::DATE)) {
            // click() also emits clicked, as a user's click does, which setChecked() would not. A
            // box already ticked is left alone, because a click would clear it.
            if (auto *tick = date->findChild<QCheckBox *>(); tick && !tick->isChecked())
                tick->click();
        }
    });
}

QImage RenderReferencesPane(const SSceneContext &context)
{
    return RenderPaneOf(context, AssessColumn::COMMENTS, {});
}

void RegisterDetailsPaneScenes(CSceneRegistry &registry)
{
    registry.Add(u"assessment-pane-task"_s, RenderTaskForm);
    registry.Add(u"assessment-pane-hazard"_s, RenderHazardForm);
    registry.Add(u"assessment-pane-status"_s, RenderStatusPane);
    registry.Add(u"assessment-pane-status-complete"_s, RenderCompleteStatusPane);
    registry.Add(u"assessment-pane-references"_s, RenderReferencesPane);
}

const CSceneRegistration registration(&RegisterDetailsPaneScenes);

} // namespace

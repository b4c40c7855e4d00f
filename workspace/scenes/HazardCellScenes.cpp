// The picture of a hazard's cause being typed into its cell in the hazards pane of the sample.

#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include "app/RecordClasses.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "library/ActiveChecklist.h"
#include "scenes/SceneRegistry.h"
#include "ui/InPlaceEditors.h"
#include "ui/ObjectTreeCtrl.h"
#include "ui/TipListCtrl.h"
#include "ui/UiHelpers.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/HazardsPane.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Opens the sample, selects a task that has hazards, types a cause into a checked hazard's cell
// and grabs the window. An empty image is returned when the record classes, the document, such a
// task or the hazards pane is not available.
QImage RenderCauseEdit(const SSceneContext &context)
{
    if (GetRecordClasses().empty())
        return {};
    CQuillestraDoc doc;
    if (!doc.OnOpenDocument(context.sampleAnalysis) || !doc.GetAnalysisInfo())
        return {};
    CQVInfo *task = nullptr;
    // The visit goes on after the first hazard, so the test keeps the first parent found from
    // being replaced.
    ForEachHazard(*doc.GetAnalysisInfo(), [&task](CHazardInfo &hazard) {
        if (!task)
            task = hazard.GetParent();
    });
    if (!task)
        return {};
    QMainWindow window;
    // The window owns the view and is declared after doc, so both are destroyed while the document
    // still exists.
    auto *view = new CQuillestraView(&doc, GetActiveChecklist(), &window);
    window.setCentralWidget(view);
    window.resize(980, 620);
    view->OnDocumentChanged(&doc);
    CAnalysisPropertyPage &page = view->GetSheet().GetAnalysisPage();
    page.OnExpandAll();
    page.GetTree().setCurrentIndex(page.GetModel().IndexOf(task));
    auto *pane = dynamic_cast<CHazardsPane *>(page.GetDetailsPane());
    if (!pane)
        return {};
    CChecklistPane::SelectRow(static_cast<CListCtrlOD *>(FindControlById(pane, CHazardsPane::IDC_CATEGORIES)),
        CHazardsPane::ALL_CATEGORIES_ROW);
    auto *list = static_cast<CTipListCtrl *>(FindControlById(pane, CHazardsPane::IDC_HAZARDS));
    // Shown and laid out before the cell editor opens and receives key events.
    window.show();
    QApplication::processEvents();
    // Stays the list if no row opens an editor; the picture is then taken without one.
    QWidget *focus = list;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        // The editor is tried on checked rows alone, and a row that refuses it passes the turn to
        // the next.
        if (list->GetCheck(row) == CHECK_CHECKED && pane->OpenCellEditor(row, CHazardsPane::CAUSE_COLUMN)) {
            auto *edit = static_cast<CInPlaceEdit *>(FindControlById(list->viewport(), CHazardsPane::IDC_CAUSE_EDIT));
            // Typing replaces the selection, so the picture shows this text and not a mix with the
            // stored cause.
            edit->selectAll();
            QTest::keyClicks(edit, u"Guard opened during the cycle"_s);
            focus = edit;
            break;
        }
    }
    const QImage picture = GrabWidget(window, window.size(), focus);
    view->OnDocumentChanged(nullptr);
    return picture;
}

void RegisterHazardCellScenes(CSceneRegistry &registry)
{
    registry.Add(u"workspace-hazard-cause-edit"_s, &RenderCauseEdit);
}

// The function above has internal linkage, so this object is what hands it to the registry code.
const CSceneRegistration registration(&RegisterHazardCellScenes);

} // namespace

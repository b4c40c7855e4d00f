// The pictures of the Assess and Reduce Risk page: the sample analysis in the assessment grid.

#include "app/RecordClasses.h"
#include "assessment/AssessmentPage.h"
#include "core/document/QuillestraDoc.h"
#include "library/ActiveChecklist.h"
#include "platform/grid/GridView.h"
#include "scenes/SceneRegistry.h"
#include "workspace/QuillestraPropertySheet.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QImage RenderAssessmentPage(const SSceneContext &context)
{
    // Every record class an analysis can hold must be linked in to read the file.
    if (GetRecordClasses().empty())
        return {};
    CQuillestraDoc doc;
    if (!doc.OnOpenDocument(context.sampleAnalysis) || !doc.GetAnalysisInfo())
        return {};
    CQuillestraPropertySheet sheet(GetActiveChecklist(), nullptr, &MakeAssessmentSheetPage);
    auto *page = static_cast<CAssessmentPage *>(sheet.GetSheetPage(1));
    page->ResetView(&doc);
    sheet.setCurrentIndex(1);
    return GrabWidget(sheet, QSize(1100, 560), &page->GridView());
}

void RegisterAssessmentScenes(CSceneRegistry &registry)
{
    registry.Add(u"assessment-page"_s, RenderAssessmentPage);
}

const CSceneRegistration registration(&RegisterAssessmentScenes);

} // namespace

// The pictures of the Assess and Reduce Risk page: the sample analysis in the assessment grid.

#include "app/RecordClasses.h"
#include "assessment/AssessmentPage.h"
#include "core/document/QuillestraDoc.h"
#include "platform/grid/GridView.h"
#include "scenes/SceneRegistry.h"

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
    CAssessmentPage page;
    page.ResetView(&doc);
    page.RefreshGrid(false, false);
    return GrabWidget(page, QSize(1100, 520), &page.GridView());
}

void RegisterAssessmentScenes(CSceneRegistry &registry)
{
    registry.Add(u"assessment-page"_s, RenderAssessmentPage);
}

const CSceneRegistration registration(&RegisterAssessmentScenes);

} // namespace

#include "scenes/SceneRegistry.h"

#include "analysisinfo/InfoTabSheet.h"
#include "core/records/ProductAnalysisInfo.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QImage RenderGeneralTab(const SSceneContext &)
{
    CProductAnalysisInfo analysis;
    analysis.SetApplication(2);
    analysis.SetName(u"Hydraulic press HP-9"_s);
    analysis.SetDescription(u"Loading, pressing and unloading at station 2"_s);
    CInfoTabSheet sheet;
    sheet.BuildTabs(analysis);
    return GrabWidget(sheet, QSize(520, 360));
}

void RegisterAnalysisInfoScenes(CSceneRegistry &registry)
{
    registry.Add(u"analysis-properties-general"_s, &RenderGeneralTab);
}

const CSceneRegistration registration(&RegisterAnalysisInfoScenes);

} // namespace

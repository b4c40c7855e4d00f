#include "scenes/SceneRegistry.h"

#include "analysisinfo/InfoTabSheet.h"
#include "core/records/ProductAnalysisInfo.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The sheet on the tab at index, over a product analysis with its header filled in.
QImage RenderTab(int index)
{
    CProductAnalysisInfo analysis;
    analysis.SetApplication(2);
    analysis.SetName(u"Hydraulic press HP-9"_s);
    analysis.SetDescription(u"Loading, pressing and unloading at station 2"_s);
    analysis.SetCompany(u"Acme Presses Ltd."_s);
    analysis.SetFacilityLocation(u"Hall 2, Northfield plant"_s);
    analysis.SetProductIdentifier(u"HP-9 / 2024-0117"_s);
    analysis.SetLifecycleStage(u"Use and maintenance"_s);
    analysis.GetAnalysts() = {u"A. Moreau"_s, u"J. Okafor"_s};
    analysis.SetLimits(u"Normal operation, setting and cleaning; excludes transport"_s);
    analysis.SetSources(u"Operating manual rev. C, incident log 2023"_s);
    CInfoTabSheet sheet(nullptr, index);
    sheet.BuildTabs(analysis);
    sheet.EnsureInitialized();
    sheet.SetActivePage(index);
    return GrabWidget(sheet, QSize(520, 360));
}

void RegisterAnalysisInfoScenes(CSceneRegistry &registry)
{
    registry.Add(u"analysis-properties-general"_s, [](const SSceneContext &) { return RenderTab(0); });
    registry.Add(u"analysis-properties-supplemental"_s, [](const SSceneContext &) { return RenderTab(1); });
    registry.Add(u"analysis-properties-names"_s, [](const SSceneContext &) { return RenderTab(2); });
    registry.Add(u"analysis-properties-limits"_s, [](const SSceneContext &) { return RenderTab(3); });
    registry.Add(u"analysis-properties-sources"_s, [](const SSceneContext &) { return RenderTab(4); });
}

const CSceneRegistration registration(&RegisterAnalysisInfoScenes);

} // namespace

#include "scenes/SceneRegistry.h"

#include "riskscoring/ui/CreateRSSDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// "Create New Risk Scoring System" over the library's systems, with a name typed.
QImage RenderCreateRiskSystem(const SSceneContext &)
{
    CCreateRSSDlg dialog;
    dialog.m_name = u"Press line scoring"_s;
    dialog.m_description = u"Severity, exposure and avoidance for the press lines"_s;
    dialog.EnsureInitialized();
    dialog.UpdateData(false);
    return GrabWidget(dialog, dialog.sizeHint());
}

void RegisterRiskScoringDialogScenes(CSceneRegistry &registry)
{
    registry.Add(u"create-risk-scoring-system"_s, RenderCreateRiskSystem);
}

const CSceneRegistration registration(&RegisterRiskScoringDialogScenes);

} // namespace

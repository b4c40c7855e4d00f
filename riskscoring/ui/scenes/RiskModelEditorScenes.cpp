// The risk scoring system editor on built-in systems of two and of three factors, each opened from a
// library folder of the scene's own.

#include <QTemporaryDir>

#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/ui/RiskModelEditDlg.h"
#include "scenes/SceneRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QImage RenderEditor(unsigned resource, const QString &name)
{
    QTemporaryDir library;
    CRiskModel system;
    if (!LoadRiskModelResource(system, resource, name) || !system.SaveRmd(library.filePath(name + u".rmd"_s)))
        return {};
    CRiskModelEditDlg dialog(RiskModelEditor::Mode::Edit);
    dialog.SetLibraryFile(library.path(), name);
    dialog.EnsureInitialized();
    return GrabWidget(dialog, dialog.size());
}

// The two-factor base system: a map system, so the values column is hidden.
QImage RenderTwoFactorEditor(const SSceneContext &)
{
    return RenderEditor(374, u"ANSI B11.0 (TR3) Two Factor"_s);
}

// A three-factor system, taller than the window: the grid scrolls.
QImage RenderThreeFactorEditor(const SSceneContext &)
{
    return RenderEditor(280, u"Severity, Exposure and Probability"_s);
}

// A formula system shows the values and thresholds.
QImage RenderFormulaEditor(const SSceneContext &)
{
    return RenderEditor(283, u"Orlex 4 + 3 Risk Evaluation Table"_s);
}

void RegisterRiskModelEditorScenes(CSceneRegistry &registry)
{
    registry.Add(u"risk-scoring-system-editor-two-factors"_s, RenderTwoFactorEditor);
    registry.Add(u"risk-scoring-system-editor-three-factors"_s, RenderThreeFactorEditor);
    registry.Add(u"risk-scoring-system-editor-formula"_s, RenderFormulaEditor);
}

const CSceneRegistration registration(&RegisterRiskModelEditorScenes);

} // namespace

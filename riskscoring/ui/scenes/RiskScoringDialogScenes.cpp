#include "scenes/SceneRegistry.h"

#include <QLineEdit>
#include <QTest>

#include "riskscoring/ui/CreateRSSDlg.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// "Create New Risk Scoring System" over the library's systems, with a name and a description typed:
// OK is enabled by the typing, as it is for the user.
QImage RenderCreateRiskSystem(const SSceneContext &)
{
    CCreateRSSDlg dialog;
    dialog.EnsureInitialized();
    auto *name = qobject_cast<QLineEdit *>(FindControlById(&dialog, CCreateRSSDlg::IDC_NAME));
    auto *description = qobject_cast<QLineEdit *>(FindControlById(&dialog, CCreateRSSDlg::IDC_DESCRIPTION));
    if (!name || !description)
        return {};
    QTest::keyClicks(name, u"Press line scoring"_s);
    QTest::keyClicks(description, u"Severity, exposure and avoidance for the press lines"_s);
    return GrabWidget(dialog, dialog.sizeHint(), description);
}

void RegisterRiskScoringDialogScenes(CSceneRegistry &registry)
{
    registry.Add(u"create-risk-scoring-system"_s, RenderCreateRiskSystem);
}

const CSceneRegistration registration(&RegisterRiskScoringDialogScenes);

} // namespace

// The pictures of the risk scoring system conversion, lock and unlock dialogs.

#include "scenes/SceneRegistry.h"

#include <QTemporaryDir>

#include "core/document/QuillestraDoc.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/ui/PasswordUnlockDlg.h"
#include "riskscoring/ui/RSSLockDlg.h"
#include "riskscoring/ui/RiskModelConvertDlg.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The sample analysis's system converted to a copy of itself with its first factor renamed.
QImage RenderConvert(const SSceneContext &context)
{
    CQuillestraDoc doc;
    // A sample that does not open, or opens without a risk model, ends the scene with a null
    // image, before the model is dereferenced below.
    if (!doc.OnOpenDocument(context.sampleAnalysis) || !doc.GetRiskModel())
        return {};
    CRiskModel existing;
    existing.Copy(*doc.GetRiskModel());
    // Both sides of the conversion start from the same copied system, and the name set below is
    // the one change made to target before the dialog is filled.
    CRiskModel target;
    target.Copy(existing);
    target.SetName(u"Plant standard 2025"_s);
    CRiskModelConvertDlg dialog;
    dialog.Fill(existing, target);
    dialog.EnsureInitialized();
    return GrabWidget(dialog);
}

// Takes a dialog already built, since the lock and unlock scenes pass different constructor
// arguments. Initialization has to come before the grab, so that the picture shows the dialog set
// up.
template <typename Dialog>
QImage Grab(Dialog &dialog)
{
    dialog.EnsureInitialized();
    return GrabWidget(dialog);
}

void RegisterRiskScoringUiScenes(CSceneRegistry &registry)
{
    registry.Add(u"risk-system-conversion-255"_s, RenderConvert);
    registry.Add(u"risk-system-lock-25841"_s, [](const SSceneContext &) {
        CRSSLockDlg dialog;
        return Grab(dialog);
    });
    registry.Add(u"risk-system-unlock-25840"_s, [](const SSceneContext &) {
        CPasswordUnlockDlg dialog(CPasswordUnlockDlg::IDD_UNLOCK, QString(), true, true);
        return Grab(dialog);
    });
    registry.Add(u"risk-system-unlock-shared-25839"_s, [](const SSceneContext &) {
        CPasswordUnlockDlg dialog(CPasswordUnlockDlg::IDD_SHARED_RSS, QString(), false, false);
        return Grab(dialog);
    });
}

// Nothing else refers to the function above: constructing this object during static initialization
// is what hands it to the scene registration.
const CSceneRegistration registration(&RegisterRiskScoringUiScenes);

} // namespace

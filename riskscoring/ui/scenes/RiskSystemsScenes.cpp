// The pictures of the risk scoring systems dialog, the alerts before it, and the notices after an
// analysis opens.

#include "scenes/SceneRegistry.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "core/settings/SettingsStore.h"
#include "library/LibraryCatalog.h"
#include "library/LibrarySecurity.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/ui/RSSAlertDlg.h"
#include "riskscoring/ui/RSSInfoDlg.h"
#include "riskscoring/ui/RSSPrevVersionsDlg.h"
#include "riskscoring/ui/RiskModelSyncDlg.h"
#include "riskscoring/ui/RiskModelsDlg.h"
#include "ui/ListCtrlEx.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_LOCAL_PATH = 100;
constexpr int SETTING_DEFAULT_RISK_MODEL = 104;
constexpr int INFO_DESCRIPTION = 3;
constexpr int INFO_NAME_OF_LEVEL = 8;

// Files a scene writes carry this date, so that the picture does not change with the day it is taken.
const QDateTime SCENE_FILE_TIME(QDate(2025, 3, 14), QTime(9, 30), Qt::UTC);

// Points the library at a folder of the scene's own for as long as it lives, and back after.
class CSceneLibrary
{
public:
    CSceneLibrary()
    {
        const QString folder = m_folder.path();
        CSettingsStore &settings = GetSettingsStore();
        settings.SetValue(SETTING_LOCAL_PATH, nullptr, &folder, -1, true);
        const QString defaultFile = u"ANSI B11.0 (TR3) Two Factor.rmd"_s;
        settings.SetValue(SETTING_DEFAULT_RISK_MODEL, nullptr, &defaultFile, -1, true);
    }
    ~CSceneLibrary()
    {
        CSettingsStore &settings = GetSettingsStore();
        settings.SetValue(SETTING_LOCAL_PATH, nullptr, nullptr, -1, true);
        settings.SetValue(SETTING_DEFAULT_RISK_MODEL, nullptr, nullptr, -1, true);
        GetLibraryCatalog().SetRiskSystemsStale();
    }
    CSceneLibrary(const CSceneLibrary &) = delete;
    CSceneLibrary &operator=(const CSceneLibrary &) = delete;

    // A built-in system under name; false when it could not be written.
    bool Add(unsigned resource, const QString &name, const QString *password = nullptr, bool readOnly = false)
    {
        CRiskModel model;
        const QString path = m_folder.filePath(name + u".rmd"_s);
        if (!LoadRiskModelResource(model, resource, name) || model.SaveRmd(path) != 1)
            return false;
        if ((readOnly || password) && !WriteLibraryFileSecurity(path, true, password))
            return false;
        QFile file(path);
        return file.open(QIODevice::ReadWrite) && file.setFileTime(SCENE_FILE_TIME, QFileDevice::FileModificationTime);
    }

private:
    QTemporaryDir m_folder;
};

// The dialog over a library with each mark: the default system, a read-only one, a locked one and
// plain ones, the locked one selected so that its buttons show "Unlock" and no read-only change.
QImage RenderRiskSystems(const SSceneContext &)
{
    CSceneLibrary library;
    const QString password = u"PLANT"_s;
    if (!library.Add(374, u"ANSI B11.0 (TR3) Two Factor"_s) || !library.Add(1875, u"IEC 62061"_s, nullptr, true)
        || !library.Add(1870, u"VSL"_s, &password) || !library.Add(280, u"Severity, Exposure and Probability"_s)
        || !library.Add(421, u"Simple Risk Only"_s) || !library.Add(414, u"ISO 13849-1 (2015)"_s))
        return {};
    CRiskModelsDlg dialog;
    dialog.EnsureInitialized();
    auto *list = qobject_cast<CListCtrlEx *>(FindControlById(&dialog, CRiskModelsDlg::IDC_LIST));
    if (!list)
        return {};
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (list->GetItemText(row, 0) == u"VSL"_s)
            list->setCurrentIndex(list->GetModel()->index(row, 0));
    }
    return GrabWidget(dialog, {}, list);
}

// The analysis's copy of the base system against the library's, which was changed later: a new
// description and a risk level renamed.
QImage RenderSync(const SSceneContext &)
{
    CRiskModel analysis;
    if (!LoadRiskModelResource(analysis, 374, u"ANSI B11.0 (TR3) Two Factor"_s))
        return {};
    analysis.SetLastModified(SCENE_FILE_TIME.toSecsSinceEpoch() * 10000000ULL + 116444736000000000ULL);
    CRiskModel library;
    library.Copy(analysis);
    const QString description = u"Machine tool risk assessment as the plant's safety board agreed in 2025"_s;
    const QString level = u"Serious"_s;
    library.SetInfo(INFO_DESCRIPTION, 0, 0, &description, 0);
    library.SetInfo(INFO_NAME_OF_LEVEL, 0, 3, &level, 0);
    library.SetLastModified(analysis.GetLastModified() + 36000000000ULL * 24 * 30);
    CRiskModelSyncDlg dialog(analysis, library);
    dialog.EnsureInitialized();
    return GrabWidget(dialog);
}

template <typename Dialog>
QImage Grab()
{
    Dialog dialog;
    dialog.EnsureInitialized();
    return GrabWidget(dialog);
}

void RegisterRiskSystemsScenes(CSceneRegistry &registry)
{
    registry.Add(u"risk-scoring-systems-614"_s, RenderRiskSystems);
    registry.Add(u"risk-system-sync-254"_s, RenderSync);
    registry.Add(
        u"risk-system-previous-versions-622"_s, [](const SSceneContext &) { return Grab<CRSSPrevVersionsDlg>(); });
    registry.Add(u"risk-system-alert-620"_s, [](const SSceneContext &) { return Grab<CRSSAlertDlg>(); });
    registry.Add(u"risk-systems-information-252"_s, [](const SSceneContext &) { return Grab<CRSSInfoDlg>(); });
}

const CSceneRegistration registration(&RegisterRiskSystemsScenes);

} // namespace

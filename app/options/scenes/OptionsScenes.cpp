// The pictures of the Options sheet, one per page, over settings of their own.

#include <QDir>
#include <QTemporaryDir>

#include "app/options/ui/OptionsSheet.h"
#include "core/settings/ScopedSettingsStore.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelList.h"
#include "scenes/SceneRegistry.h"
#include "spelling/SpellingManager.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Settings, a spelling session and the built-in base risk scoring system as the open analysis's.
struct SOptionsScene
{
    SOptionsScene()
        : manager(folder.path())
    {
        const QString userFolder = QDir(folder.path()).filePath(u"user"_s);
        QDir().mkpath(userFolder);
        manager.GetEngine().SetUserLexPath(userFolder);
        manager.Initialize();
        previousManager = InstallSpellingManager(&manager);
        CRiskModelList::LoadFromResource(system, 0, 0);
        previousSystem = GetRiskModelList().GetCurrent();
        GetRiskModelList().SetCurrent(&system, false, 0);
    }
    ~SOptionsScene()
    {
        GetRiskModelList().Release(&system);
        if (previousSystem)
            GetRiskModelList().SetCurrent(previousSystem, false, 0);
        InstallSpellingManager(previousManager);
    }

    QTemporaryDir folder;
    CScopedSettingsStore settings;
    CSpellingManager manager;
    CSpellingManager *previousManager = nullptr;
    CRiskModel system;
    CRiskModel *previousSystem = nullptr;
};

SceneRenderer RenderPage(int page)
{
    return [page](const SSceneContext &) {
        SOptionsScene scene;
        COptionsSheet sheet;
        sheet.BuildPages({false, {}});
        sheet.EnsureInitialized();
        sheet.SetActivePage(page);
        return GrabWidget(sheet);
    };
}

void RegisterOptionsScenes(CSceneRegistry &registry)
{
    const char16_t *const names[] = {
        u"general", u"analysis", u"lean", u"assessment", u"fonts", u"colors", u"library", u"spelling", u"help"};
    for (int k = 0; k < int(std::size(names)); ++k)
        registry.Add(u"options-"_s + QString::fromUtf16(names[k]), RenderPage(k));
}

const CSceneRegistration registration(&RegisterOptionsScenes);

} // namespace

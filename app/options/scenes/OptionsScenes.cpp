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

// Settings, a spelling session and the built-in base risk scoring system as the open analysis's. Only
// the Spelling page shows what the engine's set-up gives, which takes a few seconds.
struct SOptionsScene
{
    explicit SOptionsScene(bool setUpSpelling)
        : manager(KeepSettingsInMemory(settings, folder.path()))
    {
        const QString userFolder = QDir(folder.path()).filePath(u"user"_s);
        QDir().mkpath(userFolder);
        manager.GetEngine().SetUserLexPath(userFolder);
        if (setUpSpelling)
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

    // The spelling set-up stores its language table: kept in memory, it costs no disk writes.
    static QString KeepSettingsInMemory(CScopedSettingsStore &store, const QString &folder)
    {
        store.Store().KeepWritesInMemory(true);
        return folder;
    }

    QTemporaryDir folder;
    CScopedSettingsStore settings;
    CSpellingManager manager;
    CSpellingManager *previousManager = nullptr;
    CRiskModel system;
    CRiskModel *previousSystem = nullptr;
};

constexpr int SPELLING_PAGE = 7;

SceneRenderer RenderPage(int page)
{
    return [page](const SSceneContext &) {
        SOptionsScene scene(page == SPELLING_PAGE);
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

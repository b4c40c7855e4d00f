#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolBar>

#include <iterator>
#include <memory>
#include <optional>

#include "app/ProgramServices.h"
#include "app/QuillestraApp.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramFrameDialogs.h"
#include "app/ui/QtStartupUi.h"
#include "core/settings/SettingsStore.h"
#include "library/ActiveChecklist.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryPaths.h"
#include "reports/ui/scenes/SceneFavourites.h"
#include "scenes/SceneRegistry.h"
#include "workspace/QuillestraPropertySheet.h"

using namespace Qt::Literals::StringLiterals;

namespace {

enum class FrameScene
{
    Placeholder,
    Sample,
    ReducedMenu,
};

// A library folder of the scene's own holding the bundled sample's checklist, made the active one, as
// a user who works with the sample has it. The checklist, the library folder and the catalogue are the
// process's: they are given up again when the scene ends, so no later scene finds them.
class CSampleLibrary
{
public:
    explicit CSampleLibrary(const QString &sampleAnalysis)
    {
        const QString active = u"Sample.qvd"_s;
        const QString from = QFileInfo(sampleAnalysis).dir().filePath(u"Library/"_s + active);
        if (!m_folder.isValid() || !QFile::copy(from, m_folder.filePath(active)))
            return;
        const QString folder = m_folder.path();
        GetSettingsStore().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &folder);
        GetSettingsStore().SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &active);
        GetLibraryCatalog().SetFolder(ReloadLibraryFolder());
    }
    ~CSampleLibrary()
    {
        DiscardActiveChecklist();
        GetSettingsStore().SetValue(LibrarySettings::LOCAL_PATH, nullptr, nullptr);
        GetSettingsStore().SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, nullptr);
        GetLibraryCatalog().SetFolder(ReloadLibraryFolder());
    }
    CSampleLibrary(const CSampleLibrary &) = delete;
    CSampleLibrary &operator=(const CSampleLibrary &) = delete;

private:
    QTemporaryDir m_folder;
};

// The program's services, windows and application object as start-up makes them, for as long as a
// scene draws its main window.
struct SSceneProgram
{
    SSceneProgram()
    {
        services.SetStartupUi(&ui);
        app = std::make_unique<CQuillestraApp>(services.Get());
        ui.SetApplication(app.get());
    }
    // The main window over an empty document, or null when it could not be made.
    CMainFrame *Start()
    {
        if (!ui.CreateMainWindow() || !services.Get().documents->OpenEmptyDocument())
            return nullptr;
        return ui.GetMainFrame();
    }

    CProgramServices services;
    CProgramFrameDialogs dialogs{services.GetDocuments()};
    CShellAttachmentOpener opener;
    CQtStartupUi ui{services.GetDocuments(), dialogs, opener};
    std::unique_ptr<CQuillestraApp> app;
};

constexpr QSize DESKTOP_SIZE(1280, 800);

// The main window as start-up leaves it at a common desktop size, with both toolbars shown.
QImage RenderFrame(const SSceneContext &context, FrameScene scene)
{
    std::optional<CSampleLibrary> library;
    if (scene == FrameScene::Sample)
        library.emplace(context.sampleAnalysis);
    SSceneProgram program;
    CMainFrame *frame = program.Start();
    if (!frame)
        return {};
    if (scene == FrameScene::Sample)
        program.app->OpenDocumentFile(context.sampleAnalysis);
    if (scene == FrameScene::ReducedMenu)
        frame->InstallReducedMenu();
    frame->UpdateCommands();
    return GrabWidget(*frame, DESKTOP_SIZE);
}

// The main window at a common desktop size over the sample, showing page index of the analysis view
// or, with menuIndex >= 0, the menu bar's menu at that index dropped down over the Identify page.
QImage RenderSampleFrame(const SSceneContext &context, int index, int menuIndex = -1)
{
    const CSampleLibrary library(context.sampleAnalysis);
    SSceneProgram program;
    CMainFrame *frame = program.Start();
    if (!frame)
        return {};
    program.app->OpenDocumentFile(context.sampleAnalysis);
    auto *sheet = frame->findChild<CQuillestraPropertySheet *>();
    if (!sheet)
        return {};
    sheet->ShowPage(index);
    frame->UpdateCommands();
    QImage picture = GrabWidget(*frame, DESKTOP_SIZE);
    if (menuIndex < 0)
        return sheet->GetCurrentPageIndex() == index ? picture : QImage();
    QAction *action = frame->menuBar()->actions().value(menuIndex);
    QMenu *menu = action ? action->menu() : nullptr;
    if (!menu)
        return {};
    // The menu drops down in a window of its own: it is painted where it shows under its title.
    const QPoint at = frame->menuBar()->mapTo(frame, frame->menuBar()->actionGeometry(action).bottomLeft());
    frame->menuBar()->setActiveAction(action);
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
    if (!menu->isVisible())
        menu->popup(frame->mapToGlobal(at));
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
    picture = frame->grab().toImage();
    QPainter painter(&picture);
    painter.drawPixmap(at, menu->grab());
    painter.end();
    menu->close();
    return picture;
}

void RegisterFrameScenes(CSceneRegistry &registry)
{
    const char *const pages[] = {"identify", "assess", "control-systems", "alternative-method"};
    for (int index = 0; index < CQuillestraPropertySheet::PAGE_COUNT; ++index) {
        registry.Add(u"main-frame-page-%1-%2"_s.arg(index).arg(QString::fromLatin1(pages[index])),
            [index](const SSceneContext &context) { return RenderSampleFrame(context, index); });
    }
    const char *const menus[] = {"file", "edit", "view", "reports", "library", "resources", "tools", "help"};
    for (int index = 0; index < int(std::size(menus)); ++index) {
        registry.Add(u"main-frame-menu-%1-%2"_s.arg(index).arg(QString::fromLatin1(menus[index])),
            [index](const SSceneContext &context) { return RenderSampleFrame(context, 0, index); });
    }
    // Favourites the user marked lead the Reports menu, with the favourite mark.
    registry.Add(u"main-frame-menu-3-reports-favourites"_s, [](const SSceneContext &context) {
        const CSceneFavourites favourites{0, 9, 14};
        return RenderSampleFrame(context, 0, 3);
    });
    registry.Add(u"main-frame-placeholder"_s,
        [](const SSceneContext &context) { return RenderFrame(context, FrameScene::Placeholder); });
    registry.Add(
        u"main-frame-sample"_s, [](const SSceneContext &context) { return RenderFrame(context, FrameScene::Sample); });
    registry.Add(u"main-frame-reduced-menu"_s,
        [](const SSceneContext &context) { return RenderFrame(context, FrameScene::ReducedMenu); });
}

const CSceneRegistration registration(&RegisterFrameScenes);

} // namespace

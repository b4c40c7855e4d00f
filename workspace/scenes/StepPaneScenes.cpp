#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include <memory>

#include "app/RecordClasses.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/ProcessAnalysisInfo.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ChecklistService.h"
#include "core/settings/SettingsStore.h"
#include "library/DynamicChecklist.h"
#include "scenes/SceneRegistry.h"
#include "ui/ObjectTreeCtrl.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_LAST_VIEW = 59;
constexpr int SETTING_LEAN_ENABLED = 77;
constexpr int SETTING_LEAN_NOTICE = 78;

// The checklist the two panes list: users of a press shop and the stations of a stamping line.
const char *const SCENE_CHECKLIST = "[General]\r\n"
                                    "Description=Press shop\r\n"
                                    "[Users]\r\n"
                                    "User1=Operator\r\n"
                                    "User2=Maintenance\r\n"
                                    "User3=Die setter\r\n"
                                    "User4=Cleaner\r\n"
                                    "[Tasks]\r\n"
                                    "Task1=Load parts\r\n"
                                    "[SubProcesses]\r\n"
                                    "SubProcess1=Coil feeder|Details=Decoiler and straightener|Type=1\r\n"
                                    "SubProcess2=Press 1|Details=250 t, progressive die|Type=1\r\n"
                                    "SubProcess3=Transfer conveyor|Type=2\r\n"
                                    "SubProcess4=Quality check|Details=Gauge every 50th part|Type=3\r\n"
                                    "SubProcess5=Buffer|Details=Before welding|Type=4\r\n"
                                    "SubProcess6=Finished parts store|Type=5\r\n";

// Installs a checklist as the one the analysis items reach, for as long as it lives.
class CInstalledChecklist
{
public:
    explicit CInstalledChecklist(CDynamicChecklist &checklist)
        : m_previous(InstallDynamicChecklist(&checklist))
    {
    }
    ~CInstalledChecklist() { InstallDynamicChecklist(m_previous); }
    CInstalledChecklist(const CInstalledChecklist &) = delete;
    CInstalledChecklist &operator=(const CInstalledChecklist &) = delete;

private:
    IDynamicChecklist *m_previous;
};

// A process analysis of the stamping line with three of its stations.
std::unique_ptr<CAnalysisInfo> StampingLine()
{
    auto root = std::make_unique<CProcessAnalysisInfo>();
    root->SetName(u"Stamping line"_s);
    root->SetApplication(CAnalysisInfo::APPLICATION_PROCESS);
    for (const QString &name : {u"Coil feeder"_s, u"Press 1"_s, u"Quality check"_s}) {
        auto station = std::make_unique<CSubProcessInfo>(name, 0);
        station->GetData().SetType(name == u"Quality check"_s ? 3 : 1);
        CQVInfo *added = root->AddChild(std::move(station), false);
        if (name == u"Press 1"_s) {
            CQVInfo *user = added->AddChild(std::make_unique<CUserInfo>(u"Operator"_s, 0), false);
            user->AddChild(std::make_unique<CTaskInfo>(u"Load parts"_s, 0), false);
        }
    }
    return root;
}

// The analysis in the view with the scene's checklist; the root is selected, so its pane shows.
QImage RenderRootPane(std::unique_ptr<CAnalysisInfo> analysis, const QString &fromFile, QSize size = {980, 620})
{
    if (GetRecordClasses().empty())
        return {};
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(u"Press shop.qvd"_s);
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(SCENE_CHECKLIST) < 0)
        return {};
    file.close();
    CDynamicChecklist checklist;
    if (!checklist.Load(3, path, ChecklistParts::ALL & ~ChecklistParts::NO_PROGRESS))
        return {};
    // The items look themselves up in the installed checklist (a task not in it shows as temporary):
    // that is the scene's, never one an earlier scene left installed.
    const CInstalledChecklist installed(checklist);
    CQuillestraDoc doc;
    if (analysis)
        doc.SetAnalysisInfo(std::move(analysis));
    else if (!doc.OnOpenDocument(fromFile) || !doc.GetAnalysisInfo())
        return {};
    QMainWindow window;
    auto *view = new CQuillestraView(&doc, checklist, &window);
    window.setCentralWidget(view);
    window.resize(size);
    view->OnDocumentChanged(&doc);
    CAnalysisPropertyPage &page = view->GetSheet().GetAnalysisPage();
    page.OnExpandAll();
    page.GetTree().setCurrentIndex(page.GetModel().IndexOf(doc.GetAnalysisInfo()));
    const QImage picture = GrabWidget(window, window.size(), &page.GetTree());
    view->OnDocumentChanged(nullptr);
    return picture;
}

// The stamping line's stations with their measured times and distances, and a Delay, in the Lean
// Analysis view.
QImage RenderLeanView()
{
    std::unique_ptr<CAnalysisInfo> line = StampingLine();
    line->SetLeanDistanceUnits(3);
    const struct
    {
        QString name;
        QString seconds, metres;
        int completion;
    } values[] = {{u"Coil feeder"_s, u"45"_s, u"2.5"_s, 100},
        {u"Press 1"_s, u"12"_s, u"0"_s, 75},
        {u"Quality check"_s, u"90"_s, u"1.2"_s, 50}};
    for (const auto &value : values) {
        if (auto *station = dynamic_cast<CSubProcessInfo *>(line->FindChildByName(value.name))) {
            station->GetData().SetValue(u"AnalysisData1"_s, value.seconds);
            station->GetData().SetValue(u"AnalysisData2"_s, value.metres);
            station->GetData().SetCompletionPercent(value.completion);
        }
    }
    auto buffer = std::make_unique<CSubProcessInfo>(u"Buffer"_s, 0);
    buffer->GetData().SetType(4);
    buffer->GetData().SetValue(u"AnalysisData1"_s, u"1800"_s);
    line->AddChild(std::move(buffer), false);
    CSettingsStore &settings = GetSettingsStore();
    const int before[] = {settings.GetNumber(SETTING_LEAN_ENABLED),
        settings.GetNumber(SETTING_LAST_VIEW),
        settings.GetNumber(SETTING_LEAN_NOTICE)};
    const int lean[] = {1, 2, 0};
    const int ids[] = {SETTING_LEAN_ENABLED, SETTING_LAST_VIEW, SETTING_LEAN_NOTICE};
    for (int k = 0; k < 3; ++k)
        settings.SetValue(ids[k], &lean[k], nullptr);
    // The view as wide as in the main window at its smallest: the totals' row labels take the room the
    // nine type buttons leave them.
    const QImage picture = RenderRootPane(std::move(line), QString(), {1270, 620});
    for (int k = 0; k < 3; ++k)
        settings.SetValue(ids[k], &before[k], nullptr);
    return picture;
}

} // namespace

void RegisterStepPaneScenes(CSceneRegistry &registry)
{
    registry.Add(u"workspace-task-users-pane"_s,
        [](const SSceneContext &context) { return RenderRootPane(nullptr, context.sampleAnalysis); });
    registry.Add(u"workspace-sub-process-pane"_s,
        [](const SSceneContext &) { return RenderRootPane(StampingLine(), QString()); });
    registry.Add(u"workspace-lean-view"_s, [](const SSceneContext &) { return RenderLeanView(); });
}

static const CSceneRegistration registration(&RegisterStepPaneScenes);

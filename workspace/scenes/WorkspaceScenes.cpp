/*
 * Renders the workspace scenes: the analysis sheet in several states, and the guidance dialogs.
 * RenderSheet opens the sample in a new document and window for each picture, so edits made in one
 * scene do not reach the next. Its parameters choose the item selected in the tree and whether a
 * label is edited in the tree or in the pane's list. RegisterWorkspaceScenes ties each scene name
 * to one such set of parameters.
 */
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include "app/RecordClasses.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/QVInfo.h"
#include "library/ActiveChecklist.h"
#include "scenes/SceneRegistry.h"
#include "ui/ObjectTreeCtrl.h"
#include "ui/UiHelpers.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/GuidanceDialogs.h"
#include "workspace/QuillestraView.h"
#include "workspace/UserTasksPane.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Negative because 0 is a real level, that of the users.
constexpr int NO_PANE_LEVEL = -1;
constexpr int USER_LEVEL = 0;
constexpr int TASK_LEVEL = 1;

// The first item of the level in displayed order.
CQVInfo *FirstOfLevel(CQVInfo &item, int level)
{
    // Depth first, testing a child before its descendants: for level 1, a first user of level 0
    // fails the test and its own tasks are searched before the next user. The item passed in is
    // not tested itself.
    for (int k = 0; k < item.GetChildren().GetSize(); ++k) {
        CQVInfo *child = item.GetChildren().GetAt(k);
        if (child && child->GetLevel() == level)
            return child;
        if (CQVInfo *found = child ? FirstOfLevel(*child, level) : nullptr)
            return found;
    }
    return nullptr;
}

// The sample analysis in the view, hosted by a plain window as the main window hosts it. The active
// checklist of the screenshots program is empty: every item shows as kept for this analysis only.
QImage RenderSheet(const SSceneContext &context, bool editLabel, int paneLevel = NO_PANE_LEVEL, int editPaneList = 0)
{
    if (GetRecordClasses().empty())
        return {};
    CQuillestraDoc doc;
    if (!doc.OnOpenDocument(context.sampleAnalysis) || !doc.GetAnalysisInfo())
        return {};
    QMainWindow window;
    auto *view = new CQuillestraView(&doc, GetActiveChecklist(), &window);
    window.setCentralWidget(view);
    window.resize(980, 620);
    view->OnDocumentChanged(&doc);
    CAnalysisPropertyPage &page = view->GetSheet().GetAnalysisPage();
    page.OnExpandAll();
    QWidget *focus = &page.GetTree();
    // If the sample has no item of that level, the selection stays as it was.
    if (CQVInfo *item = paneLevel == NO_PANE_LEVEL ? nullptr : FirstOfLevel(*doc.GetAnalysisInfo(), paneLevel))
        page.GetTree().setCurrentIndex(page.GetModel().IndexOf(item));
    if (editLabel) {
        CQVInfo *user = doc.GetAnalysisInfo()->GetChildren().GetAt(0);
        // The root's first child may be a user or an item that holds users. When its own first
        // child has level 0, that one is taken; otherwise the first child is kept.
        if (user && !user->HasNoChildren())
            user = user->GetChildren().GetAt(0)->GetLevel() == 0 ? user->GetChildren().GetAt(0) : user;
        page.GetTree().setCurrentIndex(page.GetModel().IndexOf(user));
        window.show();
        // Lets the shown window handle its pending events before the key arrives, as F2 has to
        // open an editor in a laid-out tree.
        QApplication::processEvents();
        QTest::keyClick(&page.GetTree(), Qt::Key_F2);
        // Without an editor the focus stays on the tree and the picture is still taken.
        if (auto *editor = page.GetTree().findChild<QLineEdit *>())
            focus = editor;
    }
    // A label of the pane's list in place editing.
    QWidget *list =
        editPaneList && page.GetDetailsPane() ? FindControlById(page.GetDetailsPane(), editPaneList) : nullptr;
    // Null when no list id was given (0), or when there is no details pane or no such list in it;
    // the step is then skipped.
    if (list) {
        window.show();
        QApplication::processEvents();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F2);
        if (auto *editor = list->findChild<QLineEdit *>())
            focus = editor;
    }
    // Taken before the view is detached from the document, while it still shows the analysis.
    const QImage picture = GrabWidget(window, window.size(), focus);
    view->OnDocumentChanged(nullptr);
    return picture;
}

// Works for dialogs that can be built without arguments. The dialog is grabbed without being
// executed, so no scene waits for input.
template <typename Dialog>
QImage RenderDialog()
{
    Dialog dialog;
    return GrabWidget(dialog);
}

// These two dialogs take the forced flag in their constructor, so RenderDialog cannot build them
// this way.
QImage RenderSizeDialog(bool overAnalysis, bool forced)
{
    if (overAnalysis) {
        COverAnalysisDlg dialog(forced);
        return GrabWidget(dialog);
    }
    CSpeedingAnalysisDlg dialog(forced);
    return GrabWidget(dialog);
}

} // namespace

// The sheet scenes need the context for the sample's path; the dialog scenes ignore it. The pane
// scenes pass a level, which selects the first item of that level and so decides which details
// pane appears.
void RegisterWorkspaceScenes(CSceneRegistry &registry)
{
    registry.Add(u"workspace-sheet"_s, [](const SSceneContext &context) { return RenderSheet(context, false); });
    registry.Add(u"workspace-label-edit"_s, [](const SSceneContext &context) { return RenderSheet(context, true); });
    registry.Add(u"workspace-user-tasks-pane"_s,
        [](const SSceneContext &context) { return RenderSheet(context, false, USER_LEVEL); });
    // The list id makes RenderSheet press F2 in the pane's list, whereas workspace-label-edit does
    // so in the tree.
    registry.Add(u"workspace-user-tasks-label-edit"_s, [](const SSceneContext &context) {
        return RenderSheet(context, false, USER_LEVEL, CUserTasksPane::IDC_TASKS);
    });
    registry.Add(u"workspace-hazards-pane"_s,
        [](const SSceneContext &context) { return RenderSheet(context, false, TASK_LEVEL); });
    registry.Add(u"guidance-over-analysis"_s, [](const SSceneContext &) { return RenderSizeDialog(true, false); });
    registry.Add(
        u"guidance-over-analysis-forced"_s, [](const SSceneContext &) { return RenderSizeDialog(true, true); });
    registry.Add(u"guidance-speeding"_s, [](const SSceneContext &) { return RenderSizeDialog(false, false); });
    registry.Add(u"guidance-delay"_s, [](const SSceneContext &) { return RenderDialog<CDelayShortcutDlg>(); });
    registry.Add(u"guidance-lean"_s, [](const SSceneContext &) { return RenderDialog<CLeanNoticeDlg>(); });
}

static const CSceneRegistration registration(&RegisterWorkspaceScenes);

// The pictures of the spelling check over all pages while it asks about a word: on the assessment grid
// the cell is marked and current; on the Identify Hazards page a hazard's category shows as the
// selected entry of its task's pane.

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <utility>

#include "app/RecordClasses.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessRowRecord.h"
#include "assessment/AssessmentPage.h"
#include "assessment/GridSpellRun.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/QVInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/ActiveChecklist.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridView.h"
#include "scenes/SceneRegistry.h"
#include "spelling/SpellingDialogs.h"
#include "spelling/SpellingManager.h"
#include "ui/ObjectTreeCtrl.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/ItemRename.h"
#include "workspace/QuillestraPropertySheet.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QSize SHEET_SIZE(1100, 560);

// In place of the check dialog: takes the page's picture while the check waits for the user, then
// ends the check as a cancel would.
class CPictureAtProblem final : public ISpellingDialogs
{
public:
    // focus gives the widget that has the focus in the picture, once the check has shown its text.
    CPictureAtProblem(QWidget &sheet, std::function<QWidget *()> focus)
        : m_sheet(sheet)
        , m_focus(std::move(focus))
        , m_previous(InstallSpellingDialogs(this))
    {
    }
    ~CPictureAtProblem() override { InstallSpellingDialogs(m_previous); }

    int CheckText(QWidget *, CSpellingManager &, QString &) override
    {
        picture = GrabWidget(m_sheet, SHEET_SIZE, m_focus());
        return SPELL_CANCELLED;
    }
    short EditUserDictionaries(QWidget *, CSpellingManager &) override { return 0; }
    bool EditOptions(QWidget *, CSpellingManager &) override { return false; }

    QImage picture;

private:
    QWidget &m_sheet;
    std::function<QWidget *()> m_focus;
    ISpellingDialogs *m_previous;
};

// A spelling session of its own in a scratch folder, for one picture.
struct SSceneSpelling
{
    SSceneSpelling()
        : manager(folder.path())
    {
        manager.Initialize();
        previous = InstallSpellingManager(&manager);
    }
    ~SSceneSpelling() { InstallSpellingManager(previous); }

    QTemporaryDir folder;
    CScopedSettingsStore settings;
    CScopedScriptedPrompt prompt;
    CSpellingManager manager;
    CSpellingManager *previous = nullptr;
};

QImage RenderSpellingProblemInCell(const SSceneContext &context)
{
    const SSceneSpelling spelling;

    CQuillestraDoc doc;
    if (GetRecordClasses().empty() || !doc.OnOpenDocument(context.sampleAnalysis) || !doc.GetAnalysisInfo())
        return {};
    CQuillestraPropertySheet sheet(GetActiveChecklist(), nullptr, &MakeAssessmentSheetPage);
    auto *page = static_cast<CAssessmentPage *>(sheet.GetSheetPage(1));
    page->ResetView(&doc);
    sheet.setCurrentIndex(1);
    GrabWidget(sheet, SHEET_SIZE, &page->GridView());

    CGridCore &grid = page->GridView().Grid();
    const int comments = page->Core().FindColumn(AssessColumn::COMMENTS);
    int row = 1;
    while (row <= grid.GetRowCount() && !page->Core().GetRowRecord(row)->hazard)
        ++row;
    if (comments <= 0 || row > grid.GetRowCount())
        return {};
    const QString text = u"Keep hands clear of the platen; the gaurd must be closed."_s;
    grid.BeginUserEdit(row, comments);
    grid.ReportControlChange(row, comments, text);
    grid.EndUserEdit(true, text);
    grid.SetCurrentCell(row, comments);

    CPictureAtProblem dialogs(sheet, [page] { return &page->GridView(); });
    // No fill chose this cell: the check starts where the user left it.
    RunGridSpelling(page, grid, page->Core(), GetAssessColumnRegistry(), false, SGridRange());
    return dialogs.picture;
}

QImage RenderSpellingProblemInCategory(const SSceneContext &context)
{
    const SSceneSpelling spelling;
    CQuillestraDoc doc;
    if (GetRecordClasses().empty() || !doc.OnOpenDocument(context.sampleAnalysis) || !doc.GetAnalysisInfo())
        return {};
    CQuillestraPropertySheet sheet(GetActiveChecklist(), nullptr, &MakeAssessmentSheetPage);
    CAnalysisPropertyPage &page = sheet.GetAnalysisPage();
    sheet.OnDocumentChanged(&doc);
    CQVInfo *root = page.GetRoot();
    CQVInfo *maintenance = root ? root->FindChildByName(u"Maintenance"_s) : nullptr;
    if (!maintenance || !RenameCategory(*root, GetActiveChecklist(), u"Electrical"_s, u"Electrcal"_s, true))
        return {};
    GrabWidget(sheet, SHEET_SIZE, &page.GetTree());
    // The walk starts at the selected user, so that the misspelt category is the first word it asks about.
    page.SelectItemByPath({maintenance->GetName()}, false);

    // The pane of the task shows the hazard whose category is asked about as its selected entry.
    CPictureAtProblem dialogs(sheet, [&page] { return page.GetDetailsPane()->focusWidget(); });
    sheet.SetSpellCheckOrigin(0);
    page.CheckSpelling();
    return dialogs.picture;
}

void RegisterGridSpellScenes(CSceneRegistry &registry)
{
    registry.Add(u"assessment-spelling-problem"_s, RenderSpellingProblemInCell);
    registry.Add(u"identify-spelling-category"_s, RenderSpellingProblemInCategory);
}

const CSceneRegistration registration(&RegisterGridSpellScenes);

} // namespace

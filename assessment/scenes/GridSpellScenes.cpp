// The picture of the assessment grid while the spelling check asks about a word of a cell: the cell
// is marked and current.

#include <QTemporaryDir>

#include <memory>

#include "app/RecordClasses.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessRowRecord.h"
#include "assessment/AssessmentPage.h"
#include "assessment/GridSpellRun.h"
#include "core/document/QuillestraDoc.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/ActiveChecklist.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridView.h"
#include "scenes/SceneRegistry.h"
#include "spelling/SpellingDialogs.h"
#include "spelling/SpellingManager.h"
#include "workspace/QuillestraPropertySheet.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QSize SHEET_SIZE(1100, 560);

// In place of the check dialog: takes the page's picture while the check waits for the user, then
// ends the check as a cancel would.
class CPictureAtProblem final : public ISpellingDialogs
{
public:
    explicit CPictureAtProblem(QWidget &sheet, QWidget &grid)
        : m_sheet(sheet)
        , m_grid(grid)
        , m_previous(InstallSpellingDialogs(this))
    {
    }
    ~CPictureAtProblem() override { InstallSpellingDialogs(m_previous); }

    int CheckText(QWidget *, CSpellingManager &, QString &) override
    {
        picture = GrabWidget(m_sheet, SHEET_SIZE, &m_grid);
        return SPELL_CANCELLED;
    }
    short EditUserDictionaries(QWidget *, CSpellingManager &) override { return 0; }
    bool EditOptions(QWidget *, CSpellingManager &) override { return false; }

    QImage picture;

private:
    QWidget &m_sheet;
    QWidget &m_grid;
    ISpellingDialogs *m_previous;
};

QImage RenderSpellingProblemInCell(const SSceneContext &context)
{
    QTemporaryDir folder;
    CScopedSettingsStore settings;
    CScopedScriptedPrompt prompt;
    CSpellingManager manager(folder.path());
    manager.Initialize();
    CSpellingManager *previous = InstallSpellingManager(&manager);
    struct SRestore
    {
        CSpellingManager *previous;
        ~SRestore() { InstallSpellingManager(previous); }
    } restore{previous};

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

    CPictureAtProblem dialogs(sheet, page->GridView());
    RunGridSpelling(page, grid, page->Core(), GetAssessColumnRegistry(), false);
    return dialogs.picture;
}

void RegisterGridSpellScenes(CSceneRegistry &registry)
{
    registry.Add(u"assessment-spelling-problem"_s, RenderSpellingProblemInCell);
}

const CSceneRegistration registration(&RegisterGridSpellScenes);

} // namespace

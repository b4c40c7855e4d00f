#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessRowRecord.h"
#include "assessment/AssessmentPage.h"
#include "core/records/HazardInfo.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridView.h"
#include "spelling/CheckSpellingDlg.h"
#include "spelling/SpellingDialogsUi.h"
#include "spelling/SpellingManager.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/FindControl.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The running program with a copy of the bundled sample on the Assess and Reduce Risk page, and a
// spelling session whose small dictionary knows only a few words.
class GridSpellingFrameTest : public ProgramTestBase
{
protected:
    void SetUp() override
    {
        ProgramTestBase::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
        const QString spelling = m_folder.filePath(u"program/Spelling"_s);
        ASSERT_TRUE(QDir().mkpath(spelling));
        for (const QString &name : {u"en_US.aff"_s, u"en_US.dic"_s})
            ASSERT_TRUE(QFile::copy(QStringLiteral(QUILL_FIXTURES_DIR "/spelling/") + name, spelling + u'/' + name));
        m_manager = std::make_unique<CSpellingManager>(m_folder.filePath(u"program"_s), QStringList());
        m_manager->Initialize();
        m_previousManager = InstallSpellingManager(m_manager.get());

        const QString sample = m_folder.filePath(u"press.qlx"_s);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx"), sample));
        QFile(sample).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(m_app->OpenDocumentFile(sample));
        Frame()->resize(1200, 800);
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }
    void TearDown() override
    {
        InstallSpellingManager(m_previousManager);
        ProgramTestBase::TearDown();
    }

    CAssessmentPage &ShowAssessmentPage()
    {
        auto *view = Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s);
        EXPECT_NE(view, nullptr);
        QTabBar *tabs = view->GetSheet().tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        auto *page = qobject_cast<CAssessmentPage *>(view->GetSheet().currentWidget());
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page->GridView()));
        return *page;
    }

    // Plants a misspelt Comments cell, shows the page named, and runs Tools > Spelling, whose dialogs
    // change the planted word and ignore every other word the small dictionary does not know.
    void RunFromPage(int startPage);

    CScopedSpellingDialogs m_spellingDialogs;
    std::unique_ptr<CSpellingManager> m_manager;
    CSpellingManager *m_previousManager = nullptr;
};

} // namespace

TEST_F(GridSpellingFrameTest, ToolsSpellingReplacesAMisspeltCellThroughTheDialog)
{
    RunFromPage(1);
}

TEST_F(GridSpellingFrameTest, FromTheIdentifyPageTheCheckGoesOnWithTheGrid)
{
    RunFromPage(0);
}

TEST_F(GridSpellingFrameTest, EmptyTextCellsSayThereIsNothingToCheckAndTheCheckStillEnds)
{
    CAssessmentPage &page = ShowAssessmentPage();
    CGridCore &grid = page.GridView().Grid();
    for (const int id : {AssessColumn::CAUSE,
             AssessColumn::MEASURES,
             AssessColumn::PERSON,
             AssessColumn::COMMENTS,
             AssessColumn::REFERENCE}) {
        const int col = page.Core().FindColumn(id);
        for (int row = 1; col > 0 && row <= grid.GetRowCount(); ++row) {
            if (grid.GetValue(row, col).isEmpty() || !page.Core().GetRowRecord(row)->hazard)
                continue;
            grid.BeginUserEdit(row, col);
            grid.ReportControlChange(row, col, QString());
            grid.EndUserEdit(true, QString());
            ASSERT_TRUE(grid.GetValue(row, col).isEmpty()) << id << " " << row;
        }
    }
    m_prompt->ClearShown();
    QAction *spelling = OpenMenuCommand(*Frame(), FrameCommands::SPELLING);
    ASSERT_TRUE(spelling && spelling->isEnabled());
    spelling->trigger();

    // The notice, and then the check over the pages goes on to its end.
    const QList<CScriptedPrompt::Shown> &shown = m_prompt.Get().GetShown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].text, u"There are no editable text cells to be checked."_s);
    EXPECT_EQ(shown[0].type & PromptButtons::MB_ICONMASK, PromptButtons::MB_ICONWARNING);
    EXPECT_EQ(shown[1].text, u"The spelling check is complete."_s);
}

void GridSpellingFrameTest::RunFromPage(int startPage)
{
    CAssessmentPage &page = ShowAssessmentPage();
    CGridCore &grid = page.GridView().Grid();
    const int comments = page.Core().FindColumn(AssessColumn::COMMENTS);
    ASSERT_GT(comments, 0);
    ASSERT_GT(grid.GetRowCount(), 1);
    const int row = 2;
    CHazardInfo *hazard = page.Core().GetRowRecord(row)->hazard;
    ASSERT_NE(hazard, nullptr);
    const QString misspelt = u"the platen bed is a brwn hazard"_s;
    grid.BeginUserEdit(row, comments);
    grid.ReportControlChange(row, comments, misspelt);
    grid.EndUserEdit(true, misspelt);
    ASSERT_EQ(hazard->m_comments, misspelt);
    grid.SetCurrentCell(row, comments);
    auto &sheet = Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet();
    sheet.setCurrentIndex(startPage);
    int namesAsked = 0;

    // Each check dialog: the misspelt word is changed (while its cell is marked and current), every
    // other word the small dictionary does not know is ignored.
    int changed = 0;
    bool markedWhileAsked = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<CCheckSpellingDlg *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *problem = FindControl<QLineEdit>(dialog, IDC_SPELL_PROBLEM);
        if (problem->text() == u"brwn"_s) {
            int currentRow = 0, currentCol = 0;
            grid.GetCurrentCell(&currentRow, &currentCol);
            markedWhileAsked =
                currentRow == row && currentCol == comments && grid.GetCellStyle(row, comments).interior.has_value();
            problem->setText(u"brown"_s);
            FindControl<QPushButton>(dialog, IDC_SPELL_CHANGE)->click();
            ++changed;
        } else {
            if (sheet.currentIndex() == 0)
                ++namesAsked;
            FindControl<QPushButton>(dialog, IDC_SPELL_IGNORE_ALL)->click();
        }
    });
    answer.start(0);

    QString menu;
    QAction *spelling = OpenMenuCommand(*Frame(), FrameCommands::SPELLING, &menu);
    ASSERT_NE(spelling, nullptr);
    EXPECT_EQ(menu, u"T&ools"_s);
    ASSERT_TRUE(spelling->isEnabled());
    spelling->trigger();
    answer.stop();

    EXPECT_EQ(changed, 1);
    EXPECT_EQ(namesAsked > 0, startPage == 0) << "the item names are checked first";
    EXPECT_EQ(sheet.currentIndex(), 1);
    EXPECT_TRUE(markedWhileAsked);
    EXPECT_EQ(grid.GetValue(row, comments), u"the platen bed is a brown hazard"_s);
    EXPECT_EQ(hazard->m_comments, u"the platen bed is a brown hazard"_s);
    // The mark goes with the dialog.
    EXPECT_FALSE(grid.GetCellStyle(row, comments).interior.has_value());
    ASSERT_FALSE(m_prompt.Get().GetShown().isEmpty());
    EXPECT_EQ(m_prompt.Get().GetShown().last().text, u"The spelling check is complete."_s);
}

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessRowRecord.h"
#include "assessment/AssessmentPage.h"
#include "assessment/dialogs/AnalysisReviewDlg.h"
#include "core/records/HazardInfo.h"
#include "core/records/SubProcessInfo.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridView.h"
#include "spelling/CheckSpellingDlg.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/ItemRename.h"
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
        ASSERT_NO_FATAL_FAILURE(UseTestDictionary());

        ASSERT_NO_FATAL_FAILURE(OpenSampleCopy(u"press.qlx"_s));
        Frame()->resize(1200, 800);
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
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

    CQuillestraPropertySheet &Sheet() const
    {
        return Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet();
    }
    CQVInfo &Root() const { return *Sheet().GetAnalysisPage().GetRoot(); }

    // Plants text in the Comments cell of the page's row 2 as if typed; the row's hazard.
    CHazardInfo *PlantComments(CAssessmentPage &page, const QString &text);

    // Runs Tools > Spelling and waits for its closing message; each check dialog changes the words of
    // the table (noting the page shown meanwhile), each time a word is asked about with its next answer
    // while there is one, and ignores every other word the small dictionary does not know. The message
    // boxes shown since the start.
    QStringList RunSpelling(QMap<QString, QStringList> corrections);

    // The button the analysis review answers with while the check runs (0: the review is off), and
    // how often it was shown.
    int m_reviewAnswer = 0;
    int m_reviewsShown = 0;

    // The problem words asked about, with the sheet's page shown while each was asked.
    QList<std::pair<QString, int>> m_asked;
    // Whether the marked cell was current and marked while its word was asked about.
    std::function<bool()> m_markCheck;
    bool m_markedWhileAsked = false;
};

} // namespace

CHazardInfo *GridSpellingFrameTest::PlantComments(CAssessmentPage &page, const QString &text)
{
    CGridCore &grid = page.GridView().Grid();
    const int comments = page.Core().FindColumn(AssessColumn::COMMENTS);
    const int row = 2;
    if (comments < 1 || grid.GetRowCount() < row || !page.Core().GetRowRecord(row)->hazard)
        return nullptr;
    grid.BeginUserEdit(row, comments);
    grid.ReportControlChange(row, comments, text);
    grid.EndUserEdit(true, text);
    m_markCheck = [&grid, row, comments] {
        int currentRow = 0, currentCol = 0;
        grid.GetCurrentCell(&currentRow, &currentCol);
        return currentRow == row && currentCol == comments && grid.GetCellStyle(row, comments).interior.has_value();
    };
    return page.Core().GetRowRecord(row)->hazard;
}

QStringList GridSpellingFrameTest::RunSpelling(QMap<QString, QStringList> corrections)
{
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *review = qobject_cast<CAnalysisReviewDlg *>(QApplication::activeModalWidget())) {
            ++m_reviewsShown;
            FindControl<QPushButton>(review, m_reviewAnswer)->click();
            return;
        }
        auto *dialog = qobject_cast<CCheckSpellingDlg *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *problem = FindControl<QLineEdit>(dialog, IDC_SPELL_PROBLEM);
        const QString word = problem->text();
        if (!corrections.contains(word)) {
            FindControl<QPushButton>(dialog, IDC_SPELL_IGNORE_ALL)->click();
            return;
        }
        m_asked.append({word, Sheet().currentIndex()});
        if (m_markCheck && Sheet().currentIndex() == 1)
            m_markedWhileAsked = m_markCheck();
        QStringList &answers = corrections[word];
        problem->setText(answers.size() > 1 ? answers.takeFirst() : answers.value(0));
        FindControl<QPushButton>(dialog, IDC_SPELL_CHANGE)->click();
    });
    answer.start(0);
    m_prompt->ClearShown();
    QAction *spelling = OpenMenuCommand(*Frame(), FrameCommands::SPELLING);
    EXPECT_TRUE(spelling && spelling->isEnabled());
    if (spelling)
        spelling->trigger();
    const auto texts = [this] {
        QStringList shown;
        for (const CScriptedPrompt::Shown &message : m_prompt.Get().GetShown())
            shown << message.text;
        return shown;
    };
    // The pages' checks follow one another as posted requests.
    // Back in the review ends the check without a closing message, once the sheet is back on its page.
    const auto ended = [&] {
        return texts().contains(u"The spelling check is complete."_s)
            || texts().contains(u"There are no editable text cells to be checked."_s)
            || (m_reviewAnswer == CAnalysisReviewDlg::IDC_BACK && m_reviewsShown > 0 && Sheet().currentIndex() == 0);
    };
    EXPECT_TRUE(QTest::qWaitFor(ended, 20000));
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
    answer.stop();
    return texts();
}

TEST_F(GridSpellingFrameTest, FromTheIdentifyPageACategoryAndACellAreCorrectedAndTheCheckEndsThere)
{
    CAssessmentPage &page = ShowAssessmentPage();
    CHazardInfo *hazard = PlantComments(page, u"the platen bed is a brwn hazard"_s);
    ASSERT_NE(hazard, nullptr);
    CQVInfo *shock =
        Root().FindChildByName(u"Maintenance"_s)->FindChildByName(u"Replace die"_s)->FindChildByName(u"Shock"_s);
    ASSERT_NE(shock, nullptr);
    ASSERT_TRUE(RenameCategory(Root(), GetActiveChecklist(), u"Electrical"_s, u"Electrcal"_s, true));
    Sheet().setCurrentIndex(0);

    const QStringList shown = RunSpelling({{u"Electrcal"_s, {u"Electrical"_s}}, {u"brwn"_s, {u"brown"_s}}});

    // The category on the Identify Hazards page first, then the grid.
    EXPECT_EQ(m_asked, (QList<std::pair<QString, int>>{{u"Electrcal"_s, 0}, {u"brwn"_s, 1}}));
    EXPECT_EQ(shock->GetTypeLabel(), u"Electrical"_s);
    EXPECT_GE(GetActiveChecklist().FindItem(2, u"Electrical"_s), 0);
    EXPECT_TRUE(m_markedWhileAsked);
    EXPECT_EQ(hazard->m_comments, u"the platen bed is a brown hazard"_s);
    CGridCore &grid = page.GridView().Grid();
    const int comments = page.Core().FindColumn(AssessColumn::COMMENTS);
    EXPECT_EQ(grid.GetValue(2, comments), u"the platen bed is a brown hazard"_s);
    EXPECT_FALSE(grid.GetCellStyle(2, comments).interior.has_value()) << "the mark goes with the dialog";
    EXPECT_EQ(shown, (QStringList{u"The spelling check is complete."_s}));
    EXPECT_EQ(m_prompt->GetShown().value(0).caption, u"Spell Check Complete"_s);
    EXPECT_EQ(Sheet().currentIndex(), 0);
}

TEST_F(GridSpellingFrameTest, FromTheGridTheCheckGoesOnWithTheIdentifyPage)
{
    CAssessmentPage &page = ShowAssessmentPage();
    // A Comments cell of 245 characters, with room for a few more letters only.
    const QString comments = u"the platen bed is a brwn hazard "_s + QString(213, u'a');
    CHazardInfo *hazard = PlantComments(page, comments);
    ASSERT_NE(hazard, nullptr);
    ASSERT_EQ(
        page.GridView().Grid().GetBaseComposedStyle(2, page.Core().FindColumn(AssessColumn::COMMENTS)).maxLength, 250);
    ASSERT_TRUE(RenameCategory(Root(), GetActiveChecklist(), u"Electrical"_s, u"Electrcal"_s, true));
    page.GridView().Grid().SetCurrentCell(2, page.Core().FindColumn(AssessColumn::COMMENTS));

    const QStringList shown =
        RunSpelling({{u"Electrcal"_s, {u"Electrical"_s}}, {u"brwn"_s, {u"brownish-grey"_s, u"brown"_s}}});

    // The first answer makes the text too long for the cell: the user hears why and is asked again.
    EXPECT_EQ(m_asked, (QList<std::pair<QString, int>>{{u"brwn"_s, 1}, {u"brwn"_s, 1}, {u"Electrcal"_s, 0}}));
    EXPECT_EQ(hazard->m_comments, u"the platen bed is a brown hazard "_s + QString(213, u'a'));
    EXPECT_EQ(
        shown, (QStringList{u"Please enter no more than 250 characters."_s, u"The spelling check is complete."_s}));
    // The Identify Hazards page asked about a word last, so it shows the closing message.
    EXPECT_EQ(Sheet().currentIndex(), 0);
}

TEST_F(GridSpellingFrameTest, EmptyTextCellsSayThereIsNothingToCheckAndTheCheckEndsThere)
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
    ASSERT_TRUE(RenameCategory(Root(), GetActiveChecklist(), u"Electrical"_s, u"Electrcal"_s, true));

    const QStringList shown = RunSpelling({{u"Electrcal"_s, {u"Electrical"_s}}});

    // The notice ends the check: no other page is checked, and no closing message follows.
    ASSERT_EQ(shown, QStringList{u"There are no editable text cells to be checked."_s});
    EXPECT_EQ(m_prompt.Get().GetShown()[0].type & PromptButtons::MB_ICONMASK, PromptButtons::MB_ICONWARNING);
    EXPECT_EQ(m_asked, (QList<std::pair<QString, int>>{}));
    EXPECT_EQ(Sheet().currentIndex(), 1);
    for (const CScriptedPrompt::Shown &message : m_prompt.Get().GetShown())
        EXPECT_EQ(message.caption, u"Spell Check Complete"_s) << message.text.toStdString();
}

// Run from the cell the grid opened on, the check starts at the top of the first text column rather
// than at that cell; run from a cell the user chose, it starts there and wraps around.
TEST_F(GridSpellingFrameTest, TheCellTheGridOpenedOnStartsTheCheckAtTheTop)
{
    CAssessmentPage &page = ShowAssessmentPage();
    CGridCore &grid = page.GridView().Grid();
    int openedRow = 0, openedCol = 0;
    ASSERT_TRUE(grid.GetCurrentCell(&openedRow, &openedCol));
    const int cause = page.Core().FindColumn(AssessColumn::CAUSE);
    const int measures = page.Core().FindColumn(AssessColumn::MEASURES);
    const int comments = page.Core().FindColumn(AssessColumn::COMMENTS);
    ASSERT_EQ(openedRow, 1);
    ASSERT_LT(cause, openedCol);
    ASSERT_GT(comments, openedCol) << "the words lie on either side of the cell the grid opened on";
    ASSERT_LT(cause, measures);
    ASSERT_LT(measures, comments);
    const auto plant = [&](const QString &causeText, const QString &commentsText) {
        ASSERT_NE(PlantComments(page, commentsText), nullptr);
        grid.BeginUserEdit(1, cause);
        grid.ReportControlChange(1, cause, causeText);
        grid.EndUserEdit(true, causeText);
    };

    plant(u"the ram is gren"_s, u"a brwn part"_s);
    ASSERT_TRUE(grid.SetCurrentCell(openedRow, openedCol));
    RunSpelling({{u"gren"_s, {u"green"_s}}, {u"brwn"_s, {u"brown"_s}}});
    EXPECT_EQ(m_asked, (QList<std::pair<QString, int>>{{u"gren"_s, 1}, {u"brwn"_s, 1}}));

    ShowAssessmentPage();
    plant(u"the ram is rred"_s, u"a yelow part"_s);
    ASSERT_TRUE(grid.SetCurrentCell(2, measures));
    m_asked.clear();
    RunSpelling({{u"rred"_s, {u"red"_s}}, {u"yelow"_s, {u"yellow"_s}}});
    EXPECT_EQ(m_asked, (QList<std::pair<QString, int>>{{u"yelow"_s, 1}, {u"rred"_s, 1}}));
}

TEST_F(GridSpellingFrameTest, ASubProcessesDetailsAreCorrectedInTheRecordAndTheChecklist)
{
    const QString packaging = m_folder.filePath(u"packaging.qlx"_s);
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/templates/Packaging line.qlx"), packaging));
    QFile(packaging).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(m_app->OpenDocumentFile(packaging));
    auto *filling = dynamic_cast<CSubProcessInfo *>(Root().FindChildByName(u"Filling station"_s));
    ASSERT_NE(filling, nullptr);
    filling->GetData().SetValue(u"Details"_s, u"Tnak 3"_s);
    Sheet().setCurrentIndex(0);

    const QStringList shown = RunSpelling({{u"Tnak"_s, {u"Tank"_s}}});

    EXPECT_EQ(m_asked, (QList<std::pair<QString, int>>{{u"Tnak"_s, 0}}));
    EXPECT_EQ(filling->GetData().GetValue(u"Details"_s), u"Tank 3"_s);
    QString details;
    EXPECT_TRUE(GetActiveChecklist().GetSubItemAttribute(3, QString(), u"Filling station"_s, u"Details"_s, details));
    EXPECT_EQ(details, u"Tank 3"_s);
    // The template has no hazards: the grid says so, and that ends the check.
    EXPECT_EQ(shown, QStringList{u"There are no editable text cells to be checked."_s});
    EXPECT_EQ(Sheet().currentIndex(), 1);
}

TEST_F(GridSpellingFrameTest, TheReviewReminderLetsTheCheckIntoTheGridOnContinueAndEndsItOnBack)
{
    constexpr int SETTING_REVIEW_WARNING = 5;
    for (const int answer : {CAnalysisReviewDlg::IDC_CONTINUE, CAnalysisReviewDlg::IDC_BACK}) {
        SCOPED_TRACE(answer);
        CAssessmentPage &page = ShowAssessmentPage();
        CHazardInfo *hazard = PlantComments(page, u"the platen bed is a brwn hazard"_s);
        ASSERT_NE(hazard, nullptr);
        ASSERT_TRUE(RenameCategory(Root(), GetActiveChecklist(), u"Electrical"_s, u"Electrcal"_s, true));
        Sheet().setCurrentIndex(0);
        const int on = 1;
        ASSERT_TRUE(m_settings.Store().SetValue(SETTING_REVIEW_WARNING, &on, nullptr));
        m_reviewAnswer = answer;
        m_reviewsShown = 0;
        m_asked.clear();

        const QStringList shown = RunSpelling({{u"Electrcal"_s, {u"Electrical"_s}}, {u"brwn"_s, {u"brown"_s}}});

        // The check reaches the grid through the page's reminder, like a click on its tab.
        EXPECT_EQ(m_reviewsShown, 1);
        if (answer == CAnalysisReviewDlg::IDC_CONTINUE) {
            EXPECT_EQ(m_asked, (QList<std::pair<QString, int>>{{u"Electrcal"_s, 0}, {u"brwn"_s, 1}}));
            EXPECT_EQ(hazard->m_comments, u"the platen bed is a brown hazard"_s);
            EXPECT_EQ(shown, (QStringList{u"The spelling check is complete."_s}));
        } else {
            // Back leaves the assessment for later: the grid is not checked and the check ends quietly.
            EXPECT_EQ(m_asked, (QList<std::pair<QString, int>>{{u"Electrcal"_s, 0}}));
            EXPECT_EQ(hazard->m_comments, u"the platen bed is a brwn hazard"_s);
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        }
        EXPECT_EQ(Sheet().currentIndex(), 0);
        const int off = 0;
        ASSERT_TRUE(m_settings.Store().SetValue(SETTING_REVIEW_WARNING, &off, nullptr));
    }
}

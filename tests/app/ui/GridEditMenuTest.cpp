/*
 * Drives Edit menu commands over the assessment grid of the running program, on a writable copy of
 * the sample analysis. The fixture opens the copy and waits for a filled, focused grid; the tests
 * then change cells through the page, a dialog or a drop-down list and compare the hazard records
 * behind the rows. Grid rows are counted from 1, list positions and the records' factor arrays
 * from 0.
 */
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentPage.h"
#include "assessment/dialogs/GridFindDlg.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/HazardInfo.h"
#include "core/records/RiskModelBase.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;
using namespace FrameCommands;

namespace {

const QString kSample = QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx");

class GridEditMenuTest : public ProgramTestBase
{
protected:
    void SetUp() override
    {
        ProgramTestBase::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
        const QString sample = m_folder.filePath(u"press.qlx"_s);
        ASSERT_TRUE(QFile::copy(kSample, sample));
        // The copy takes over the permissions of its source, which may be read-only, and one test
        // saves into it.
        QFile(sample).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(m_app->OpenDocumentFile(sample));
        Frame()->resize(1200, 800);
        CQuillestraPropertySheet &sheet = Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet();
        sheet.setCurrentIndex(1);
        page = static_cast<CAssessmentPage *>(sheet.GetSheetPage(1));
        // The tests read row records straight away, so they must not start on an empty grid.
        ASSERT_TRUE(QTest::qWaitFor([this] { return page->GridView().Grid().GetRowCount() > 0; }));
        page->GridView().setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return page->GridView().hasFocus(); }));
    }

    // Chooses the entry at position in the row's list cell of the column as a user does: a click
    // activates the cell, a double click drops its list, Enter takes the entry.
    void ChooseInList(int row, int columnId, int position)
    {
        CGridView &view = page->GridView();
        const QModelIndex index = view.Model().IndexOfCell(row, page->Core().FindColumn(columnId));
        // visualRect gives viewport coordinates, so a cell scrolled out of sight would put the
        // clicks outside the viewport.
        view.scrollTo(index);
        const QPoint center = view.visualRect(index).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, center);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, center);
        // A cell that opens no combo box ends here with its column id instead of a null access
        // below.
        auto *combo = qobject_cast<QComboBox *>(view.Delegate().GetActiveEditor());
        ASSERT_NE(combo, nullptr) << columnId;
        ASSERT_TRUE(QTest::qWaitFor([combo] { return combo->view()->isVisible(); })) << columnId;
        combo->view()->setCurrentIndex(combo->model()->index(position, 0));
        // The first Return goes to the dropped list, the second to the combo box itself to finish
        // the cell's edit.
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QTest::keyClick(combo, Qt::Key_Return);
    }
    // A fatal assertion returns from this helper alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test too.
    void Run(int id)
    {
        QAction *command = OpenMenuCommand(*Frame(), id);
        ASSERT_NE(command, nullptr) << id;
        ASSERT_TRUE(command->isEnabled()) << id;
        command->trigger();
    }

    CAssessmentPage *page = nullptr;
};

} // namespace

TEST_F(GridEditMenuTest, FindAndReplaceRunFromTheEditMenu)
{
    CGridCore &grid = page->GridView().Grid();
    const int comments = page->Core().FindColumn(AssessColumn::COMMENTS);
    int row = 1;
    // Some rows may carry no hazard; when none does, row ends one past the last and the assertion
    // below stops the test.
    while (row <= grid.GetRowCount() && !page->Core().GetRowRecord(row)->hazard)
        ++row;
    ASSERT_LE(row, grid.GetRowCount());
    CHazardInfo *hazard = page->Core().GetRowRecord(row)->hazard;
    page->SetCellValue(AssessSource::PANE, AssessField::COMMENTS, u"Check the guard"_s, -1, row);
    ASSERT_TRUE(grid.SetCurrentCell(1, 1));

    QString title;
    QAction *find = OpenMenuCommand(*Frame(), FIND, &title);
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(title, u"&Edit"_s);
    ASSERT_TRUE(find->isEnabled());
    bool found = false;
    // Set before the trigger, which returns after the dialog has closed. The current cell is read
    // while the dialog is still open, and found stays false if none came up.
    OnNextModal<CGridFindDlg>([&](CGridFindDlg *dialog) {
        QTest::keyClicks(FindControl<QLineEdit>(dialog, CGridFindDlg::IDC_FIND_WHAT), u"the guard"_s);
        FindControl<QPushButton>(dialog, CGridFindDlg::IDC_FIND_NEXT)->click();
        int r = 0;
        int c = 0;
        found = grid.GetCurrentCell(&r, &c) && r == row && c == comments;
        dialog->reject();
    });
    find->trigger();
    EXPECT_TRUE(found);

    QAction *replace = OpenMenuCommand(*Frame(), REPLACE);
    ASSERT_NE(replace, nullptr);
    ASSERT_TRUE(replace->isEnabled());
    OnNextModal<CGridFindDlg>([](CGridFindDlg *dialog) {
        EXPECT_EQ(FindControl<QLineEdit>(dialog, CGridFindDlg::IDC_FIND_WHAT)->text(), u"the guard"_s);
        QTest::keyClicks(FindControl<QLineEdit>(dialog, CGridFindDlg::IDC_REPLACE_WITH), u"the fence"_s);
        // Replace is pressed here without a new search in this dialog.
        FindControl<QPushButton>(dialog, CGridFindDlg::IDC_REPLACE)->click();
        dialog->reject();
    });
    replace->trigger();
    EXPECT_EQ(hazard->m_comments, u"Check the fence"_s);
    QAction *findNext = OpenMenuCommand(*Frame(), FIND_NEXT);
    ASSERT_NE(findNext, nullptr);
    EXPECT_TRUE(findNext->isEnabled());
}

// A final factor chosen by hand stops following its initial factor; Edit > Undo gives back the value and
// the following with it, so that a later initial choice fills the final factor in as before the hand
// edit, and the file keeps it so. Redo stops the following again.
TEST_F(GridEditMenuTest, UndoOfAFinalFactorChosenByHandGivesBackItsFollowing)
{
    const QString path = m_folder.filePath(u"press.qlx"_s);
    CGridCore &grid = page->GridView().Grid();
    const CRiskModelBase *model = page->Core().GetRiskModel();
    ASSERT_NE(model, nullptr);
    int row = 1;
    for (; row <= grid.GetRowCount(); ++row) {
        const CHazardInfo *hazard = page->Core().GetRowRecord(row)->hazard;
        if (hazard && hazard->m_finalFollowsInitial[0] != 0)
            break;
    }
    ASSERT_LE(row, grid.GetRowCount()) << "no hazard whose final Severity follows the initial one";
    CHazardInfo *hazard = page->Core().GetRowRecord(row)->hazard;
    // All three flags are kept, so the comparisons after Undo also catch a change to the other
    // factors' following.
    const std::array<qint32, 3> follows = hazard->m_finalFollowsInitial;
    const qint32 finalBefore = hazard->m_finalLevels[0];
    const int levels =
        grid.GetComposedStyle(row, page->Core().FindColumn(AssessColumn::FINAL_FACTOR_1)).GetChoices().size();
    // The hand choice must differ from up to two levels, the final and the initial one. Three
    // distinct levels leave at least one, which also ends the search loop below: with positions 0
    // and 1 ruled out, it stops at 2.
    ASSERT_GE(levels, 3);
    // Turns a level back into its list position, or -1 if it is not among the first 16. Phase 1 is
    // the initial assessment and 2 the final one; the model's factor 1 is element 0 of the
    // record's arrays.
    const auto positionOf = [model](int phase, qint32 level) {
        for (int position = 0; position < 16; ++position) {
            if (model->GetLevelIndex(phase, 1, position) == level)
                return position;
        }
        return -1;
    };
    // A final level that neither the hazard's final nor its initial Severity holds.
    int handPosition = 0;
    while (model->GetLevelIndex(2, 1, handPosition) == finalBefore
        || model->GetLevelIndex(2, 1, handPosition) == hazard->m_initialLevels[0])
        ++handPosition;

    ASSERT_NO_FATAL_FAILURE(ChooseInList(row, AssessColumn::FINAL_FACTOR_1, handPosition));
    ASSERT_EQ(hazard->m_finalLevels[0], model->GetLevelIndex(2, 1, handPosition));
    ASSERT_EQ(hazard->m_finalFollowsInitial[0], 0);

    ASSERT_NO_FATAL_FAILURE(Run(UNDO));
    EXPECT_EQ(hazard->m_finalLevels[0], finalBefore);
    EXPECT_EQ(hazard->m_finalFollowsInitial, follows);
    ASSERT_NO_FATAL_FAILURE(Run(REDO));
    EXPECT_EQ(hazard->m_finalLevels[0], model->GetLevelIndex(2, 1, handPosition));
    EXPECT_EQ(hazard->m_finalFollowsInitial[0], 0);
    // Undone once more, so that the next step starts from a factor that follows.
    ASSERT_NO_FATAL_FAILURE(Run(UNDO));
    EXPECT_EQ(hazard->m_finalFollowsInitial, follows);

    // A new initial Severity: the final Severity follows it again.
    int initialPosition = positionOf(1, hazard->m_initialLevels[0]) == 0 ? 1 : 0;
    // Position 0 is picked, or 1 if the initial level is already at 0, so that the choice is a
    // real change.
    ASSERT_NO_FATAL_FAILURE(ChooseInList(row, AssessColumn::INITIAL_FACTOR_1, initialPosition));
    const qint32 initial = model->GetLevelIndex(1, 1, initialPosition);
    ASSERT_EQ(hazard->m_initialLevels[0], initial);
    EXPECT_EQ(hazard->m_finalLevels[0], initial);
    // The cell holds the position in the final phase's list as text, not the level: one at
    // position 2 reads as "2".
    EXPECT_EQ(grid.GetValue(row, page->Core().FindColumn(AssessColumn::FINAL_FACTOR_1)),
        QString::number(positionOf(2, initial)));

    // Copied out before the close, after which the hazard pointer is not used again.
    const QString name = hazard->GetName();
    const QString category = hazard->GetTypeLabel();
    ASSERT_NO_FATAL_FAILURE(Run(SAVE));
    ASSERT_TRUE(m_app->OnFileClose());
    ASSERT_TRUE(m_app->OpenDocumentFile(path));
    CQuillestraPropertySheet &sheet = Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet();
    sheet.setCurrentIndex(1);
    page = static_cast<CAssessmentPage *>(sheet.GetSheetPage(1));
    ASSERT_TRUE(QTest::qWaitFor([this] { return page->GridView().Grid().GetRowCount() > 0; }));
    // The row number is reused after reopening; the name and category checks make sure it still
    // holds the same hazard.
    const CHazardInfo *saved = page->Core().GetRowRecord(row)->hazard;
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->GetName(), name);
    ASSERT_EQ(saved->GetTypeLabel(), category);
    EXPECT_EQ(saved->m_initialLevels[0], initial);
    EXPECT_EQ(saved->m_finalLevels[0], initial);
    EXPECT_EQ(saved->m_finalFollowsInitial, follows);
}

/*
 * Sends the assessment page its edit, find, sort and undo commands by command id and checks the
 * effect on the grid, the clipboard and the hazard records. A shared fixture opens the sample
 * document before each test and supplies helpers for column lookup, command state and focus.
 * UpdateCommand tells whether a command is enabled and OnCommand carries it out; both depend on
 * the focused widget and the current cell, so tests set these up first. A function that works a
 * dialog is registered before the command that opens it, because that command returns only after
 * the dialog closes.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/RecordClasses.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessGridCommands.h"
#include "assessment/AssessmentPage.h"
#include "assessment/DetailsPaneTables.h"
#include "assessment/dialogs/GridFindDlg.h"
#include "assessment/panes/DetailsPaneDlg.h"
#include "assessment/panes/DetailsPaneHost.h"
#include "assessment/panes/RiskFactorPane.h"
#include "assessment/panes/RiskGridView.h"
#include "base/Codec.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/HazardInfo.h"
#include "core/records/RiskModelBase.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/ActiveChecklist.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"
#include "tests/assessment/SamplePageTest.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TypeText.h"
#include "workspace/QuillestraPropertySheet.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class GridCommands : public CSamplePageTest
{
protected:
    void SetUp() override
    {
        OpenSample();
        ShowSheet(700);
        // At least three rows give the sort checks several neighbours to compare. A fatal failure
        // here makes GoogleTest skip the test body.
        ASSERT_GT(Grid().GetRowCount(), 2);
    }

    CGridCore &Grid() { return page.GridView().Grid(); }
    // Column ids are not positions: the result is the grid's own column number, counted from 1.
    int Col(int columnId) { return page.Core().FindColumn(columnId); }
    // A new QAction starts out enabled, so a false result means that UpdateCommand switched it
    // off. The check on its return value keeps an id the page does not handle from passing as
    // enabled.
    bool Enabled(int id)
    {
        QAction action;
        EXPECT_TRUE(page.UpdateCommand(id, action)) << id;
        return action.isEnabled();
    }
    // Focus may arrive only after events are processed, hence the wait. The assertion leaves just
    // this helper on a timeout, so the calling test runs on with the failure recorded.
    void Focus(QWidget *widget)
    {
        widget->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([widget] { return widget->hasFocus(); }));
    }
    // The rows' fill numbers from the top.
    QList<int> Order()
    {
        QList<int> numbers;
        for (int row = 1; row <= Grid().GetRowCount(); ++row)
            numbers.append(page.Core().GetRowRecord(row)->rowNumber);
        return numbers;
    }
    // Rows count from 1, so 0 can stand for "no hazard row". Rows without a hazard have a null
    // hazard pointer in their record.
    int FirstHazardRow()
    {
        for (int row = 1; row <= Grid().GetRowCount(); ++row) {
            if (page.Core().GetRowRecord(row)->hazard)
                return row;
        }
        return 0;
    }
};

} // namespace

TEST_F(GridCommands, EachEditCommandGoesToTheGridOrTheFocusedPane)
{
    using namespace AssessCommand;
    const int row = FirstHazardRow();
    ASSERT_GT(row, 0);
    ASSERT_TRUE(Grid().SetCurrentCell(row, Col(AssessColumn::HAZARD)));
    // The pane shown follows the column of the current cell, so it is fetched only after the move
    // to the Hazard column.
    CDetailsPaneDlg *pane = page.DetailsPanes().GetShownPane();
    ASSERT_NE(pane, nullptr);
    auto *hazardEdit = FindControl<QLineEdit>(pane, PaneControls::HAZARD);
    ASSERT_NE(hazardEdit, nullptr);

    // In the grid at an editable Comments cell of a hazard row; in the pane at its read-only Hazard
    // field. Select All, Find, Undo and the sorts are the grid's wherever the focus is.
    const struct
    {
        int id;
        bool inGrid;
        bool inPane;
    } commands[] = {
        {EDIT_CUT, true, false},
        {EDIT_COPY, true, true},
        {EDIT_PASTE, true, false},
        {COPY_ROW, true, false},
        {PASTE_ROW, false, false},
        {SELECT_ALL, true, true},
        {FIND, true, true},
        {FIND_NEXT, false, false},
        {REPLACE, true, false},
        {UNDO, false, false},
        {SORT_ASCENDING, true, true},
        {RESET_ORDER, false, false},
    };
    Focus(hazardEdit);
    // A line edit copies only its selection. Selecting the whole field lets the clipboard be
    // compared with its full text below.
    hazardEdit->selectAll();
    // Paste Row, Find Next, Undo and Reset Order are expected off in both places, because no row
    // has been copied and nothing searched for, edited or sorted yet. The loops therefore have to
    // run before the commands further down.
    for (const auto &command : commands)
        EXPECT_EQ(Enabled(command.id), command.inPane) << "pane " << command.id;
    // Copy from the pane copies the field's text.
    EXPECT_TRUE(page.OnCommand(EDIT_COPY));
    EXPECT_EQ(QApplication::clipboard()->text(), hazardEdit->text());

    Focus(&page.GridView());
    ASSERT_TRUE(Grid().SetCurrentCell(row, Col(AssessColumn::COMMENTS)));
    // Replaces the hazard name copied from the pane. Paste is expected on in the loop that
    // follows, and the same text is what gets pasted after it.
    QApplication::clipboard()->setText(u"Checked weekly"_s);
    for (const auto &command : commands)
        EXPECT_EQ(Enabled(command.id), command.inGrid) << "grid " << command.id;
    ASSERT_TRUE(page.OnCommand(EDIT_PASTE));
    EXPECT_EQ(page.Core().GetRowRecord(row)->hazard->m_comments, u"Checked weekly"_s);
    EXPECT_TRUE(Enabled(UNDO));
    ASSERT_TRUE(page.OnCommand(UNDO));
    // Holds only while the sample's first hazard starts without comments, since undo brings back
    // the earlier text.
    EXPECT_TRUE(page.Core().GetRowRecord(row)->hazard->m_comments.isEmpty());
    EXPECT_TRUE(Enabled(REDO));

    // Copy Row, then Paste Row into the next hazard row.
    ASSERT_TRUE(page.OnCommand(COPY_ROW));
    // The bound is tested before the record is read, so no row past the end is asked for. If no
    // further hazard exists, next ends one above the row count and the assertion after the loop
    // stops the test.
    int next = row + 1;
    while (next <= Grid().GetRowCount() && !page.Core().GetRowRecord(next)->hazard)
        ++next;
    ASSERT_LE(next, Grid().GetRowCount());
    ASSERT_TRUE(Grid().SetCurrentCell(next, Col(AssessColumn::COMMENTS)));
    EXPECT_TRUE(Enabled(PASTE_ROW));
    ASSERT_TRUE(page.OnCommand(PASTE_ROW));
    EXPECT_EQ(page.Core().GetRowRecord(next)->hazard->m_comments, page.Core().GetRowRecord(row)->hazard->m_comments);

    ASSERT_TRUE(page.OnCommand(SELECT_ALL));
    EXPECT_FALSE(Grid().GetSelectedRanges().isEmpty());
}

TEST_F(GridCommands, ResetToDefaultOrderingUndoesAHeaderSort)
{
    const QList<int> fillOrder = Order();
    EXPECT_FALSE(Enabled(AssessCommand::RESET_ORDER));
    QHeaderView *header = page.GridView().horizontalHeader();
    // Qt header sections count from 0 and grid columns from 1: column 5 is section 4. Calls to the
    // grid below therefore add the 1 again.
    const int section = Col(AssessColumn::HAZARD) - 1;
    // Brings the column into view; a section scrolled out of the viewport could not be hit by the
    // click.
    page.GridView().scrollTo(page.GridView().Model().IndexOfCell(1, section + 1));
    // The middle keeps clear of the section's edges, where a double click would act on the resize
    // handle. A section starting at 200 and 80 wide is clicked at 240.
    const QPoint middle(
        header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    // The second double click sorts the other way.
    for (const bool ascending : {true, false}) {
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, middle);
        ASSERT_EQ(Grid().GetLastSort().col, section + 1);
        EXPECT_EQ(Grid().GetLastSort().ascending, ascending);
        // Each row is compared with the one above it, so four rows give the pairs 1-2, 2-3 and
        // 3-4. Equal neighbours compare as 0 and pass in both directions.
        for (int row = 2; row <= Grid().GetRowCount(); ++row) {
            const int order =
                Grid().GetValue(row - 1, section + 1).compare(Grid().GetValue(row, section + 1), Qt::CaseInsensitive);
            EXPECT_TRUE(ascending ? order <= 0 : order >= 0) << row;
        }
    }
    ASSERT_TRUE(Enabled(AssessCommand::RESET_ORDER));
    ASSERT_TRUE(page.OnCommand(AssessCommand::RESET_ORDER));
    EXPECT_EQ(Order(), fillOrder);
    EXPECT_FALSE(Enabled(AssessCommand::RESET_ORDER));
}

// Rows filled again stand in their fill order, so a double click on the header that sorted them before
// sorts ascending again.
TEST_F(GridCommands, AfterARefillTheHeaderSortsAscendingFirst)
{
    QHeaderView *header = page.GridView().horizontalHeader();
    const int section = Col(AssessColumn::HAZARD) - 1;
    page.GridView().scrollTo(page.GridView().Model().IndexOfCell(1, section + 1));
    const QPoint middle(
        header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, middle);
    ASSERT_TRUE(Grid().GetLastSort().ascending);
    // The refill has to forget the last sort as well as restore the rows. If it were remembered,
    // the next double click would count as a second one on the same header and sort descending, as
    // in the test above.
    ASSERT_TRUE(page.RefreshGrid(false, true));
    EXPECT_FALSE(Enabled(AssessCommand::RESET_ORDER));

    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, middle);
    EXPECT_EQ(Grid().GetLastSort().col, section + 1);
    EXPECT_TRUE(Grid().GetLastSort().ascending);
}

TEST_F(GridCommands, FindAndReplaceThroughTheDialog)
{
    const int row = FirstHazardRow();
    const int comments = Col(AssessColumn::COMMENTS);
    Focus(&page.GridView());
    ASSERT_TRUE(Grid().SetCurrentCell(row, comments));
    CHazardInfo *hazard = page.Core().GetRowRecord(row)->hazard;
    const QString name = hazard->GetName();

    // Find goes to the hazard's name.
    bool found = false;
    // The lambda runs only when FIND opens the dialog below, and its reject lets OnCommand return.
    // The locals it captures by reference are still alive then, and found is set before it is
    // checked.
    OnNextModal<CGridFindDlg>([&](CGridFindDlg *dialog) {
        EXPECT_EQ(dialog->windowTitle(), u"Find"_s);
        // One dialog class serves both Find and Replace; opened for Find it has no replacement
        // field at all.
        EXPECT_EQ(FindControl<QLineEdit>(dialog, CGridFindDlg::IDC_REPLACE_WITH), nullptr);
        QTest::keyClicks(FindControl<QLineEdit>(dialog, CGridFindDlg::IDC_FIND_WHAT), name);
        FindControl<QPushButton>(dialog, CGridFindDlg::IDC_FIND_NEXT)->click();
        int r = 0;
        int c = 0;
        // Read while the dialog is still open, straight after the successful search and before the
        // failing one. The name may be only part of the cell's text, in either case.
        found = Grid().GetCurrentCell(&r, &c) && Grid().GetShownText(r, c).contains(name, Qt::CaseInsensitive);
        // Typed keys are inserted into the text already there, so the field is emptied first.
        FindControl<QLineEdit>(dialog, CGridFindDlg::IDC_FIND_WHAT)->clear();
        QTest::keyClicks(FindControl<QLineEdit>(dialog, CGridFindDlg::IDC_FIND_WHAT), u"no such text zq"_s);
        FindControl<QPushButton>(dialog, CGridFindDlg::IDC_FIND_NEXT)->click();
        EXPECT_EQ(
            FindControl<QLabel>(dialog, CGridFindDlg::IDC_MESSAGE)->text(), u"Cannot find \"no such text zq\"."_s);
        dialog->reject();
    });
    ASSERT_TRUE(page.OnCommand(AssessCommand::FIND));
    EXPECT_TRUE(found);
    // The search text outlives the dialog, even though the last search failed and the dialog was
    // rejected.
    EXPECT_TRUE(Enabled(AssessCommand::FIND_NEXT));

    // Replace in the Comments column.
    hazard->m_comments.clear();
    page.SetCellValue(AssessSource::PANE, AssessField::COMMENTS, u"Check the guard"_s, -1, row);
    ASSERT_TRUE(Grid().SetCurrentCell(row, comments));
    ASSERT_TRUE(Enabled(AssessCommand::REPLACE));
    OnNextModal<CGridFindDlg>([&](CGridFindDlg *dialog) {
        auto *findWhat = FindControl<QLineEdit>(dialog, CGridFindDlg::IDC_FIND_WHAT);
        EXPECT_EQ(findWhat->text(), u"no such text zq"_s) << "the last search";
        findWhat->clear();
        QTest::keyClicks(findWhat, u"guard"_s);
        QTest::keyClicks(FindControl<QLineEdit>(dialog, CGridFindDlg::IDC_REPLACE_WITH), u"fence"_s);
        FindControl<QPushButton>(dialog, CGridFindDlg::IDC_REPLACE_ALL)->click();
        // Checking only the end of the message leaves the number of replaced cells open.
        EXPECT_TRUE(FindControl<QLabel>(dialog, CGridFindDlg::IDC_MESSAGE)->text().endsWith(u" cells replaced."_s));
        dialog->reject();
    });
    ASSERT_TRUE(page.OnCommand(AssessCommand::REPLACE));
    EXPECT_EQ(hazard->m_comments, u"Check the fence"_s);
    ASSERT_TRUE(Grid().SetCurrentCell(row, Col(AssessColumn::HAZARD)));
    EXPECT_FALSE(Enabled(AssessCommand::REPLACE)) << "the Hazard column is read-only";
}

// A Vietnamese engineer's Person Responsible, typed precomposed on one hazard and with combining tone
// marks on another (code page 1258 stores some of these letters only as the pair), is one name to Find
// by either typing, before and after a save and reopen.
TEST_F(GridCommands, FindTakesANameTypedEitherWayBeforeAndAfterAReopen)
{
    const CScopedAnsiCodePage vietnameseFiles(1258);
    // The default locale is shared by the whole process, so the present one is kept here and put
    // back at the end of the test.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Vietnamese, QLocale::Vietnam));
    // Two letters differ: U+1EC5 against U+00EA with U+0303, and U+1EE9 against U+01B0 with
    // U+0301. The names are 14 and 16 code units long, so a plain string comparison would call
    // them different.
    const QString precomposed = u"Nguy\u1EC5n V\u0103n \u0110\u1EE9c"_s;
    const QString combining = u"Nguy\u00EA\u0303n V\u0103n \u0110\u01B0\u0301c"_s;
    const int first = FirstHazardRow();
    int second = first + 1;
    while (second <= Grid().GetRowCount() && !page.Core().GetRowRecord(second)->hazard)
        ++second;
    ASSERT_LE(second, Grid().GetRowCount());
    page.SetCellValue(AssessSource::PANE, AssessField::PERSON, precomposed, -1, first);
    page.SetCellValue(AssessSource::PANE, AssessField::PERSON, combining, -1, second);
    const int person = Col(AssessColumn::PERSON);
    // The grid must keep the combining form as entered; otherwise both rows would hold the same
    // spelling and the test would prove nothing.
    ASSERT_EQ(Grid().GetShownText(second, person), combining);

    // The cells where Find Next stops, typing text into the dialog, from the top.
    auto cellsFound = [this](const QString &text) {
        QList<QPair<int, int>> cells;
        // A fixed starting cell makes the order of the stops the same for every text searched.
        EXPECT_TRUE(Grid().SetCurrentCell(1, 1));
        OnNextModal<CGridFindDlg>([&](CGridFindDlg *dialog) {
            auto *findWhat = FindControl<QLineEdit>(dialog, CGridFindDlg::IDC_FIND_WHAT);
            findWhat->clear();
            TypeText(findWhat, text);
            // Confirms that the field kept the exact spelling, combining marks included, so that
            // the intended form is what gets searched.
            EXPECT_EQ(findWhat->text(), text);
            for (int k = 0; k < 3; ++k) {
                FindControl<QPushButton>(dialog, CGridFindDlg::IDC_FIND_NEXT)->click();
                // A message means nothing was found. Stopping here keeps the unchanged current
                // cell from being recorded as a match.
                if (!FindControl<QLabel>(dialog, CGridFindDlg::IDC_MESSAGE)->text().isEmpty())
                    break;
                int row = 0;
                int col = 0;
                Grid().GetCurrentCell(&row, &col);
                cells.append({row, col});
            }
            dialog->reject();
        });
        EXPECT_TRUE(page.OnCommand(AssessCommand::FIND));
        return cells;
    };
    // The third stop is the search wrapping round to the first match. With hazards in rows 3 and 5
    // the stops are 3, 5, 3, which also shows that no other cell matches.
    const QList<QPair<int, int>> both{{first, person}, {second, person}, {first, person}};
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as typed" : "after a save and reopen");
        // Two partial names, one of them in lower case, and both full names must each find both
        // rows.
        for (const QString &typed : {u"nguy\u00EA\u0303n"_s, u"Nguy\u1EC5n"_s, combining, precomposed})
            EXPECT_EQ(cellsFound(typed), both) << typed.toStdString();
        if (pass == 0) {
            const QString path = folder.filePath(u"vietnamese.qlx"_s);
            ASSERT_TRUE(doc.DoSave(path));
            ASSERT_TRUE(doc.OnOpenDocument(path));
            doc.ComputeChecksum();
            // The sheet is told of the reopened document before the grid is read again. The row
            // numbers found earlier are reused, so the hazards must come back in the same rows.
            sheet.OnDocumentChanged(&doc);
            sheet.setCurrentIndex(1);
            ASSERT_EQ(Grid().GetShownText(first, person), precomposed);
            // Only some text is required here, as the name may come back in either form; the
            // second pass then searches for it.
            ASSERT_FALSE(Grid().GetShownText(second, person).isEmpty());
        }
    }
    QLocale::setDefault(previous);
}

// A level clicked in a factor pane is a step of the grid's undo: Undo and Redo from the menu take it
// back and bring it again while the pane's levels keep the focus, which hold no text of their own.
TEST_F(GridCommands, UndoAndRedoFromAFactorPaneActOnTheGrid)
{
    using namespace AssessCommand;
    const int row = FirstHazardRow();
    ASSERT_TRUE(Grid().SetCurrentCell(row, Col(AssessColumn::INITIAL_FACTOR_1)));
    // The cast gives null if another kind of pane, or none, is shown for this column.
    auto *pane = dynamic_cast<CPreRiskPane *>(page.DetailsPanes().GetShownPane());
    ASSERT_NE(pane, nullptr);
    CHazardInfo *hazard = page.Core().GetRowRecord(row)->hazard;
    // A copy, not a reference, because the click below changes the record.
    const std::array<qint32, 3> before = hazard->m_initialLevels;
    // A level of the first factor other than the hazard's.
    const CRiskMatrixLayout &layout = pane->GetGrid().GetLayout();
    const CRiskModelBase &system = *doc.GetRiskModel();
    int target = 0;
    qint32 chosen = -1;
    // Stops at the first row that holds a level different from the hazard's; clicking the present
    // level would change nothing and leave no step to undo. If row 1 holds the present level and
    // row 2 another, target becomes 2. Cells without a position are passed over, and 0 means no
    // row was found.
    for (int r = 1; r <= layout.GetRowCount() && target == 0; ++r) {
        const auto position = layout.ChosenPositions(r, 1)[0];
        if (position && system.GetLevelIndex(1, 1, *position) != before[0]) {
            target = r;
            chosen = system.GetLevelIndex(1, 1, *position);
        }
    }
    ASSERT_NE(target, 0);
    CRiskGridView &levels = pane->GetGridView();
    Focus(&levels);
    const QRect cell = levels.visualRect(levels.Model().IndexOfCell(target, 1));
    QTest::mouseClick(levels.viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(hazard->m_initialLevels[0], chosen);
    // The click must leave the focus in the pane, or the undo below would be tested from the wrong
    // place.
    ASSERT_TRUE(levels.hasFocus());

    ASSERT_TRUE(Enabled(UNDO));
    ASSERT_TRUE(page.OnCommand(UNDO));
    EXPECT_EQ(hazard->m_initialLevels, before);
    // The pane has to follow the undo too, not just the record.
    EXPECT_EQ(pane->GetGrid().GetLevels()[0], before[0]);
    ASSERT_TRUE(Enabled(REDO));
    ASSERT_TRUE(page.OnCommand(REDO));
    EXPECT_EQ(hazard->m_initialLevels[0], chosen);

    // A status chosen in the status pane is no grid step: Undo from its list does not take back the
    // level instead.
    ASSERT_TRUE(Grid().SetCurrentCell(row, Col(AssessColumn::STATUS)));
    auto *status = FindControl<QComboBox>(page.DetailsPanes().GetShownPane(), PaneControls::STATUS);
    ASSERT_NE(status, nullptr);
    Focus(status);
    // Picks a status other than the present one, because a combo box signals a change only when
    // its index really changes. The status constants serve as list indexes, so the list order must
    // match their values.
    status->setCurrentIndex(
        hazard->m_status == CHazardInfo::STATUS_TBD ? CHazardInfo::STATUS_COMPLETE : CHazardInfo::STATUS_TBD);
    EXPECT_FALSE(Enabled(UNDO));
    // Sent although it is disabled: the page still reports the command as handled, yet the level
    // step waiting in the grid stays untouched.
    ASSERT_TRUE(page.OnCommand(UNDO));
    EXPECT_EQ(hazard->m_initialLevels[0], chosen);
}

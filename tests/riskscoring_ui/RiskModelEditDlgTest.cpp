/*
 * Opens the risk system editor as a real modal dialog and works it through its grid, buttons and
 * keys, then checks the saved files or the edited model. Most tests write Plant.rmd into a
 * temporary library and call Edit, which hooks the next modal dialog before the editor opens and
 * runs the test's actions inside it. Messages are caught by a scripted prompt, whose answers must
 * be queued before the question comes. The last two tests edit a system held by an analysis and
 * run the spelling mode.
 */
#include "riskscoring/ui/RiskModelEditDlg.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "core/services/ScriptedPrompt.h"
#include "core/services/StringTable.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridTableModel.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/ui/RiskModelEditor.h"
#include "riskscoring/ui/RiskModelGrid.h"
#include "spelling/SpellingDialogs.h"
#include "tests/spelling/SpellingTestSession.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Rows of the editor's grid for a system of two factors of two levels and three risk levels: factor 1
// from row 9, factor 2 from row 14, the risk levels from row 19; the last stored level at the top.
constexpr int FACTOR1_LEVEL1 = 11;
constexpr int FACTOR2_LEVEL2 = 15;
// Row 19 heads the risk levels, High follows in row 20 and Medium in 21, so this row belongs to
// stored index 1.
constexpr int RISK_LEVEL2 = 21;
constexpr int CALCULATION_ROW = 6;
constexpr int NAME_ROW = 1;
// A level of the semiconductor system's second factor (four levels of severity above it).
constexpr int SEMI_LIKELIHOOD_LEVEL = 18;

// The placeholder takes the calculation: 0 for the map, 3 for the sum. Map cells are zero-based
// risk levels, so 2 means High. Values are hundredths, 150 being 1.50.
const QString kSystem = uR"([General]
Schema=3
LastModifiedLow=1
LastModifiedHigh=1
[Details]
Factors=2
Order=0
RiskCalculation=%1
[RiskMap]
Data1=0, 1, 1, 2
[Factor1]
Title=Severity
Levels=2
Name1=Minor
Value1=100
Name2=Major
Value2=200
[Factor2]
Title=Exposure
Levels=2
Name1=Rare
Value1=100
Name2=Often
Value2=150
[Risk]
Title=Risk
Levels=3
Name1=Low
Value1=0
Name2=Medium
Value2=200
Name3=High
Value3=300
)"_s;

class RiskModelEditDlgTest : public testing::Test
{
protected:
    // Writes Plant.rmd (a map system, or a sum when formula) into the library.
    void WritePlant(bool formula = false)
    {
        QFile file(m_library.filePath(u"Plant.rmd"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kSystem.arg(formula ? 3 : 0).toLatin1());
    }

    QString Path(const QString &name) const { return m_library.filePath(name + u".rmd"_s); }

    // Opens the editor on a library system the way the windows that offer Edit do; act runs once it shows.
    int Edit(const QString &name, const std::function<void(CRiskModelEditDlg *)> &act, QString *savedName = nullptr)
    {
        // Must be set up before the call below, which blocks until the editor closes. The callback
        // copies act and closes an editor left open, as otherwise the modal loop would never end;
        // a result from Save or Close is kept.
        OnNextModal<CRiskModelEditDlg>([act](CRiskModelEditDlg *dialog) {
            act(dialog);
            if (dialog->isVisible())
                dialog->done(RiskModelEditor::RESULT_CLOSED);
        });
        return RiskModelEditor::EditLibrarySystem(
            nullptr, m_library.path(), name, RiskModelEditor::Mode::Edit, savedName);
    }

    static CRiskModelGrid *View(CRiskModelEditDlg *dialog)
    {
        return FindControl<CRiskModelGrid>(dialog, CRiskModelGrid::IDC_GRID);
    }

    // Types text into a cell as the user does: the cell's edit control, then Enter.
    static void Type(CRiskModelEditDlg *dialog, int row, int col, const QString &text)
    {
        CRiskModelGrid *view = View(dialog);
        ASSERT_TRUE(view);
        // The cell is made current before editing starts. A cell that offers no line edit, such as
        // a list cell, stops the helper with the row and column in the message.
        ASSERT_TRUE(view->Grid().SetCurrentCell(row, col));
        view->edit(view->Model().IndexOfCell(row, col));
        auto *edit = qobject_cast<QLineEdit *>(view->Delegate().GetActiveEditor());
        ASSERT_TRUE(edit) << "no edit control in row " << row << ", column " << col;
        // Selecting the old text first makes the typed text replace it instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    static void Click(CRiskModelEditDlg *dialog, int id)
    {
        auto *button = FindControl<QPushButton>(dialog, id);
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QTemporaryDir m_library;
    CScopedScriptedPrompt m_prompt;
};

} // namespace

TEST_F(RiskModelEditDlgTest, EditedLevelNameAndThresholdAreSavedToTheFile)
{
    // The sum is needed here because a map system hides column 3, where the threshold is typed.
    WritePlant(true);
    QString savedName;
    const int result = Edit(
        u"Plant"_s,
        [](CRiskModelEditDlg *dialog) {
            // Watches the grid's model during the edits; in this mode a broken model rule is
            // logged as a warning and does not fail the test.
            QAbstractItemModelTester tester(
                &View(dialog)->Model(), QAbstractItemModelTester::FailureReportingMode::Warning);
            Type(dialog, FACTOR1_LEVEL1, 2, u"Negligible"_s);
            Type(dialog, RISK_LEVEL2, 3, u"1.8"_s);
            Click(dialog, CRiskModelEditDlg::IDC_SAVE);
        },
        &savedName);
    EXPECT_EQ(result, RiskModelEditor::RESULT_SAVED);
    EXPECT_EQ(savedName, u"Plant"_s);
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());

    CRiskModel reread(Path(u"Plant"_s));
    ASSERT_TRUE(reread.IsLoaded());
    QString name;
    reread.GetInfo(8, 1, 1, 0, &name);
    EXPECT_EQ(name, u"Negligible"_s);
    // The typed 1.8 is stored in hundredths as 180, under index 1 of the risk levels.
    EXPECT_EQ(reread.GetInfo(13, 1, 0, 1, nullptr), 180);
    reread.GetInfo(8, 1, 2, 1, &name);
    EXPECT_EQ(name, u"Often"_s) << "the other levels stay";
}

TEST_F(RiskModelEditDlgTest, ClosingAsksOnlyAfterAChange)
{
    // The semiconductor system's factors have accelerator styles of their own.
    CRiskModel semiconductor;
    ASSERT_TRUE(LoadRiskModelResource(semiconductor, 279, u"Semi"_s));
    ASSERT_EQ(semiconductor.SaveRmd(Path(u"Semi"_s)), 1);
    // Opening and closing has to count as no change, even though the factors' own styles differ
    // from the common one. A question here would mean that loading the grid had altered something.
    EXPECT_EQ(Edit(u"Semi"_s, [](CRiskModelEditDlg *dialog) { Click(dialog, CRiskModelEditDlg::IDC_CLOSE); }),
        RiskModelEditor::RESULT_CLOSED);
    EXPECT_TRUE(m_prompt->GetShown().isEmpty()) << "nothing changed, nothing to ask";

    // A change and Escape: the question, answered Yes, saves.
    m_prompt->QueueAnswer(PromptButtons::IDYES);
    EXPECT_EQ(Edit(u"Semi"_s,
                  [](CRiskModelEditDlg *dialog) {
                      Type(dialog, SEMI_LIKELIHOOD_LEVEL, 4, u"Happens every shift"_s);
                      // Escape takes the same way as closing after a change, and the queued Yes
                      // turns it into a save.
                      QTest::keyClick(dialog, Qt::Key_Escape);
                  }),
        RiskModelEditor::RESULT_SAVED);
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown().at(0).text, LoadResString(699));
    CRiskModel reread(Path(u"Semi"_s));
    // Setting the common style on a model also reaches its factors, so a save that applied it
    // after factor 1's own style would lose PREFIX_NUMBER.
    EXPECT_EQ(reread.GetInfo(17, 1, 1, 0, nullptr), CRiskModel::PREFIX_NUMBER) << "factor 1 keeps its style";
    EXPECT_EQ(reread.GetInfo(17, 1, 0, 0, nullptr), CRiskModel::PREFIX_NONE);
}

TEST_F(RiskModelEditDlgTest, SaveUnderAnotherNameRenamesAndSaveAsCopies)
{
    WritePlant();
    Edit(u"Plant"_s, [](CRiskModelEditDlg *dialog) {
        auto *saveAs = FindControl<QPushButton>(dialog, CRiskModelEditDlg::IDC_SAVE_AS);
        // Save As needs a name other than the opened one, so it becomes available only after the
        // name cell has changed.
        EXPECT_FALSE(saveAs->isEnabled()) << "the opened name";
        Type(dialog, NAME_ROW, 2, u"Press"_s);
        EXPECT_TRUE(saveAs->isEnabled());
        Click(dialog, CRiskModelEditDlg::IDC_SAVE_AS);
    });
    // Both files exist now: Save As left Plant.rmd in place. Save in the next step renames
    // instead.
    EXPECT_EQ(QDir(m_library.path()).entryList({u"*.rmd"_s}), QStringList({u"Plant.rmd"_s, u"Press.rmd"_s}));

    QString savedName;
    Edit(
        u"Plant"_s,
        [](CRiskModelEditDlg *dialog) {
            // Only the case changes. The name matches the file being edited, which must not be
            // mistaken for another system that has taken it.
            Type(dialog, NAME_ROW, 2, u"plant"_s);
            Click(dialog, CRiskModelEditDlg::IDC_SAVE);
        },
        &savedName);
    EXPECT_EQ(savedName, u"plant"_s);
    EXPECT_TRUE(m_prompt->GetShown().isEmpty()) << "a change of case is no name taken";
    // Sorting without regard to case puts plant before Press; by character code the capital P
    // would come first.
    EXPECT_EQ(QDir(m_library.path()).entryList({u"*.rmd"_s}, QDir::Files, QDir::Name | QDir::IgnoreCase),
        QStringList({u"plant.rmd"_s, u"Press.rmd"_s}));
}

TEST_F(RiskModelEditDlgTest, RefusedSaveKeepsTheEditorOpen)
{
    WritePlant();
    Edit(u"Plant"_s, [this](CRiskModelEditDlg *dialog) {
        // The slash cannot be part of a file name, so Save shows message 423, writes nothing and
        // leaves the dialog open for a correction.
        Type(dialog, NAME_ROW, 2, u"Press/1"_s);
        Click(dialog, CRiskModelEditDlg::IDC_SAVE);
        EXPECT_TRUE(dialog->isVisible());
        ASSERT_EQ(m_prompt->GetShown().size(), 1);
        EXPECT_EQ(m_prompt->GetShown().at(0).text, LoadResString(423));
    });
    EXPECT_EQ(QDir(m_library.path()).entryList({u"*.rmd"_s}), QStringList({u"Plant.rmd"_s}));
}

TEST_F(RiskModelEditDlgTest, FormulaChoiceShowsTheValuesColumn)
{
    WritePlant();
    Edit(u"Plant"_s, [](CRiskModelEditDlg *dialog) {
        CRiskModelGrid *view = View(dialog);
        CGridCore &grid = view->Grid();
        EXPECT_TRUE(grid.IsColHidden(3)) << "a map system has no values to show";
        ASSERT_TRUE(grid.SetCurrentCell(CALCULATION_ROW, 2));
        view->edit(view->Model().IndexOfCell(CALCULATION_ROW, 2));
        auto *list = qobject_cast<QComboBox *>(view->Delegate().GetActiveEditor());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->count(), 4);
        // The column follows the highlighted choice while the list is still open, before anything
        // is committed: End picks the last of four entries and shows the values, Home returns to
        // the map and hides them.
        QTest::keyClick(list, Qt::Key_End);
        EXPECT_EQ(list->currentIndex(), 3);
        EXPECT_FALSE(grid.IsColHidden(3));
        // Showing the values column must not squeeze the name column down to nothing.
        EXPECT_GT(view->columnWidth(2), 0);
        QTest::keyClick(list, Qt::Key_Home);
        EXPECT_TRUE(grid.IsColHidden(3));
    });
}

TEST_F(RiskModelEditDlgTest, RightButtonMakesTheCellCurrentAndUndoTakesAnEditBack)
{
    WritePlant();
    Edit(u"Plant"_s, [](CRiskModelEditDlg *dialog) {
        CRiskModelGrid *view = View(dialog);
        CGridCore &grid = view->Grid();
        const QRect cell = view->visualRect(view->Model().IndexOfCell(FACTOR1_LEVEL1, 4));
        // The rectangle is in viewport coordinates, so the click goes to the viewport and not to
        // the view itself.
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, cell.center());
        int row = 0;
        int col = 0;
        ASSERT_TRUE(grid.GetCurrentCell(&row, &col));
        EXPECT_EQ(std::pair(row, col), std::pair(FACTOR1_LEVEL1, 4));

        Type(dialog, FACTOR1_LEVEL1, 2, u"Slight"_s);
        EXPECT_EQ(grid.GetValue(FACTOR1_LEVEL1, 2), u"Slight"_s);
        // The keys are meant for the grid, so it takes the focus back from the edit control that
        // Type used.
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        // One undo takes back the whole typed text, not single letters, and redo brings it back.
        EXPECT_EQ(grid.GetValue(FACTOR1_LEVEL1, 2), u"Minor"_s);
        QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(grid.GetValue(FACTOR1_LEVEL1, 2), u"Slight"_s);
    });
}

TEST_F(RiskModelEditDlgTest, AFileThatDoesNotLoadIsNotOpened)
{
    QFile file(Path(u"Broken"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Details]\r\nFactors=7\r\n");
    // The file object is still alive during the call below, so it has to be closed for the text to
    // be on disk.
    file.close();
    // No modal callback is set up, because a failed load ends with a message and the closed result
    // before an editor appears.
    EXPECT_EQ(RiskModelEditor::EditLibrarySystem(nullptr, m_library.path(), u"Broken"_s, RiskModelEditor::Mode::Edit),
        RiskModelEditor::RESULT_CLOSED);
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown().at(0).text, LoadResString(62773).arg(u"Broken"_s));
}

TEST(RiskModelEditAnalysisCopy, SaveEditsTheCopyAndCloseLeavesIt)
{
    CScopedScriptedPrompt prompt;
    CRiskModel system;
    ASSERT_TRUE(LoadRiskModelResource(system, 374, u"Two Factor"_s));
    const quint64 before = system.GetLastModified();
    // The closing pass comes first, so that the name can be checked as unchanged before the saving
    // pass replaces it.
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save);
        // Closing after the change asks a question, and this No discards the edit. The saving pass
        // does not depend on it.
        prompt->QueueAnswer(PromptButtons::IDNO);
        OnNextModal<CRiskModelEditDlg>([save](CRiskModelEditDlg *dialog) {
            EXPECT_TRUE(dialog->windowTitle().contains(u"Current Analysis File"_s));
            // The system belongs to an analysis and not to a library file, so there is no other
            // name to save it under.
            EXPECT_FALSE(FindControl<QPushButton>(dialog, CRiskModelEditDlg::IDC_SAVE_AS)->isEnabled());
            CGridCore &grid = dialog->Grid();
            // Edits the grid directly as one transaction, which marks the system as changed
            // without going through a cell editor.
            grid.BeginTrans();
            grid.SetValueRange(SGridRange::Cell(NAME_ROW, 2), u"Press line"_s);
            grid.CommitTrans();
            QTest::mouseClick(
                FindControl<QPushButton>(dialog, save ? CRiskModelEditDlg::IDC_SAVE : CRiskModelEditDlg::IDC_CLOSE),
                Qt::LeftButton);
        });
        const int result = RiskModelEditor::EditAnalysisSystem(nullptr, system);
        EXPECT_EQ(result, save ? RiskModelEditor::RESULT_SAVED : RiskModelEditor::RESULT_CLOSED);
        EXPECT_EQ(system.GetName(), save ? u"Press line"_s : u"Two Factor"_s);
    }
    // Saving gives the copy a new time, by which a comparison can tell it from the system as
    // loaded.
    EXPECT_NE(system.GetLastModified(), before);
}

namespace {

// The check dialog as a user who corrects "Minr" and leaves every other word as it is.
class CCorrectingDialogs final : public ISpellingDialogs
{
public:
    // Corrects the text in place and reports success whether or not it held the misspelling, so
    // checked counts the texts offered, not the corrections.
    int CheckText(QWidget *, CSpellingManager &, QString &text) override
    {
        ++checked;
        text.replace(u"Minr"_s, u"Minor"_s);
        return SPELL_OK;
    }
    short EditUserDictionaries(QWidget *, CSpellingManager &) override { return 0; }
    bool EditOptions(QWidget *, CSpellingManager &) override { return false; }

    int checked = 0;
};

} // namespace

TEST(RiskModelEditSpelling, SpellingModeChecksTheGridWhenItShows)
{
    CSpellingTestSession session;
    session.MakeManager().Initialize();
    CCorrectingDialogs dialogs;
    // The former dialogs are kept and put back near the end, since the replacement is a local
    // object that the shared pointer must not outlive.
    ISpellingDialogs *previous = InstallSpellingDialogs(&dialogs);
    QTemporaryDir library;
    {
        QFile file(library.filePath(u"Plant.rmd"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The block closes the file before the editor reads it, with one misspelled name as the
        // sole word to correct.
        file.write(kSystem.arg(0).replace(u"Name1=Minor"_s, u"Name1=Minr"_s).toLatin1());
    }
    OnNextModal<CRiskModelEditDlg>([&session](CRiskModelEditDlg *dialog) {
        // The check runs by itself once the editor shows and ends with its message.
        EXPECT_TRUE(QTest::qWaitFor([&session] { return !session.Prompt().GetShown().isEmpty(); }, 5000));
        EXPECT_EQ(dialog->Grid().GetValue(FACTOR1_LEVEL1, 2), u"Minor"_s);
        ASSERT_EQ(session.Prompt().GetShown().size(), 1);
        // The 1 filled into the message matches the single corrected word.
        EXPECT_EQ(session.Prompt().GetShown().at(0).text, LoadResString(62771).arg(1));
        EXPECT_EQ(session.Prompt().GetShown().at(0).caption, u"Spell Check Complete"_s);

        // A selection of labels alone holds no text to check.
        session.Prompt().ClearShown();
        // Rows 9 to 11 of column 1 hold labels, so the check ends with message 62770 instead of a
        // count.
        dialog->Grid().SelectRange({9, 1, 11, 1});
        FindControl<QPushButton>(dialog, CRiskModelEditDlg::IDC_SPELLING)->click();
        ASSERT_EQ(session.Prompt().GetShown().size(), 1);
        EXPECT_EQ(session.Prompt().GetShown().at(0).text, LoadResString(62770));
        EXPECT_EQ(session.Prompt().GetShown().at(0).caption, u"Spell Check Complete"_s);
        // The correction lives only in the grid until Save writes it, which the reread at the end
        // confirms.
        FindControl<QPushButton>(dialog, CRiskModelEditDlg::IDC_SAVE)->click();
    });
    EXPECT_EQ(RiskModelEditor::EditLibrarySystem(nullptr, library.path(), u"Plant"_s, RiskModelEditor::Mode::Spelling),
        RiskModelEditor::RESULT_SAVED);
    InstallSpellingDialogs(previous);
    EXPECT_GT(dialogs.checked, 0);
    CRiskModel reread(library.filePath(u"Plant.rmd"_s));
    QString name;
    reread.GetInfo(8, 1, 1, 0, &name);
    EXPECT_EQ(name, u"Minor"_s);
}

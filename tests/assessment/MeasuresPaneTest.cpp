/*
 * Drives the risk reduction pane, the methods editor and the section bar with simulated keys,
 * clicks and menu choices. In the pane tests an edit goes from the text box through the owner to
 * the page's grid, and the tests follow it to the hazard record and the cell. The editor tests
 * open the dialog on the active checklist and compare the lists it shows with the entries read
 * back from that checklist. Replies to menus and modal dialogs have to be set up before the click
 * that opens them.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <functional>

#include "app/RecordClasses.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessDetailsPanes.h"
#include "assessment/AssessmentPage.h"
#include "assessment/MethodsMenu.h"
#include "assessment/dialogs/EditRiskReductionMethodsDlg.h"
#include "assessment/panes/RiskReductionPane.h"
#include "assessment/panes/SectionBar.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/HazardInfo.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "library/ui/AddEditItemDlg.h"
#include "library/ui/ConfirmDeleteDlg.h"
#include "library/ui/ItemForm.h"
#include "platform/grid/GridView.h"
#include "tests/assessment/SamplePageTest.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PopupMenuDriver.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SaveChoiceShown.h"
#include "ui/ListCtrlOD.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/dialogs/EditItemDlg.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int METHODS = ChecklistLists::RISK_REDUCTION;

// The page's grid as the owner of a pane: the pane's edits reach the hazard and the grid cell.
class CGridPaneOwner final : public IDetailsPaneOwner
{
public:
    explicit CGridPaneOwner(CAssessmentGrid &grid)
        : m_grid(grid)
    {
    }
    // The grid's result goes back to the pane unchanged, so the pane sees the same success or
    // failure as with a real write.
    bool SetCellValue(int source, int fieldCode, const QVariant &value, int col, int row) override
    {
        return m_grid.SetCellValue(source, fieldCode, value, col, row);
    }
    // The pane tests look at text alone, so the other requests are dropped.
    void PostRequest(int, int) override { }
    void MoveCurrentCell(int) override { }
    void ShowRiskScoringWindow(int) override { }
    CAssessmentGrid &GetAssessmentGrid() override { return m_grid; }

private:
    CAssessmentGrid &m_grid;
};

class MeasuresPane : public CSamplePageTest
{
protected:
    void SetUp() override
    {
        OpenSample();
        ShowSheet(560);
        // One category with two methods: in the menu, key 1 opens "Guards" and a second key, 1 or
        // 2, picks the method.
        checklist.AddItem(METHODS, u"Guards"_s, false);
        checklist.AddSubItem(METHODS, u"Guards"_s, u"Fixed guard"_s, false);
        checklist.AddSubItem(METHODS, u"Guards"_s, u"Interlocked guard"_s, false);
        // The current cell, the hazard and Cell() all refer to row 1, so an edit in the pane can
        // be compared with both the record and the grid. The pane is loaded last, since it needs
        // the hazard found here.
        grid().SetCurrentCell(1, page.Core().FindColumn(AssessColumn::MEASURES));
        hazard = page.Core().GetRowRecord(1)->hazard;
        ASSERT_NE(hazard, nullptr);
        pane.show();
        pane.LoadFromItem(hazard);
    }

    CGridCore &grid() { return page.GridView().Grid(); }
    QString Cell() { return grid().GetValue(1, page.Core().FindColumn(AssessColumn::MEASURES)); }
    QPlainTextEdit *Box() { return FindControl<QPlainTextEdit>(&pane, CRiskReductionPane::IDC_MEASURES); }

    // The order of these members matters: the pane is built from the owner and the checklist, so
    // both must be declared before it, and they are then destroyed after it.
    CGridPaneOwner owner{page.Core()};
    CDynamicChecklist checklist;
    CRiskReductionPane pane{owner, checklist};
    // Borrowed from the page's row record in SetUp and not released here.
    CHazardInfo *hazard = nullptr;
};

TEST_F(MeasuresPane, AMethodFromTheMenuJoinsTheTextAndTheGridCellAsOneUndoStep)
{
    const QString before = hazard->m_measures;
    QPlainTextEdit *box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->toPlainText(), before);
    // Counted before the choice, so steps the box may already hold do not matter; only the
    // increase by one does.
    const int undoSteps = box->document()->availableUndoSteps();

    // Set up before the click, because the menu opens while the click is being handled.
    ChooseFromMenu({Qt::Key_1, Qt::Key_2});
    QTest::mouseClick(FindControl<QPushButton>(&pane, CRiskReductionPane::IDC_METHODS_BUTTON), Qt::LeftButton);
    const QString expected = before.isEmpty() ? u"Interlocked guard"_s : before + u", Interlocked guard"_s;
    EXPECT_EQ(box->toPlainText(), expected);
    EXPECT_EQ(hazard->m_measures, expected);
    EXPECT_EQ(Cell(), expected);
    EXPECT_EQ(box->document()->availableUndoSteps(), undoSteps + 1);

    // Undo has to travel the same way as an edit: the record and the cell must follow the box
    // back, not just the box.
    box->undo();
    EXPECT_EQ(box->toPlainText(), before);
    EXPECT_EQ(hazard->m_measures, before);
    EXPECT_EQ(Cell(), before);

    // Inside the text the method is set off on both sides.
    pane.SetMeasuresText(u"Fence sign"_s);
    QTextCursor cursor = box->textCursor();
    // Position 5 lies between "Fence" and the space. The method goes in with ", " on both sides
    // and the text keeps its own space, which gives the two spaces before "sign".
    cursor.setPosition(5);
    box->setTextCursor(cursor);
    ChooseFromMenu({Qt::Key_1, Qt::Key_1});
    pane.ShowMethodsMenu(-1, -1);
    EXPECT_EQ(box->toPlainText(), u"Fence, Fixed guard,  sign"_s);
}

// The box takes as many characters as the grid's cell, stops only typing and pasting there, and
// shows a longer stored text whole without writing it back shorter.
TEST_F(MeasuresPane, KeepsALongerStoredTextWholeAndTypesUpToTheCellsLimit)
{
    // Pins the limit the lengths below depend on: 300 is under 375 and 400 is over it.
    ASSERT_EQ(GetAssessColumnRegistry().GetMaxLength(AssessColumn::MEASURES), 375);
    QPlainTextEdit *box = Box();
    box->setFocus();

    const QString shorter(300, u'a');
    hazard->m_measures = shorter;
    pane.LoadFromItem(hazard);
    QTest::keyClick(box, Qt::Key_B);
    // The b is expected behind the last a, so loading has to leave the cursor at the end of the
    // text. The result, 301 characters, is still within the limit.
    EXPECT_EQ(hazard->m_measures, shorter + u'b');

    const QString longer(400, u'x');
    hazard->m_measures = longer;
    pane.LoadFromItem(hazard);
    EXPECT_EQ(box->toPlainText(), longer);
    EXPECT_EQ(hazard->m_measures, longer);
    QTest::keyClick(box, Qt::Key_Y);
    EXPECT_EQ(box->toPlainText(), longer);
    EXPECT_EQ(hazard->m_measures, longer);
    QTest::keyClick(box, Qt::Key_Backspace);
    // Deleting works above the limit: 400 characters become 399, still more than 375, and that
    // text reaches the record and the cell uncut.
    EXPECT_EQ(hazard->m_measures, QString(399, u'x'));
    EXPECT_EQ(Cell(), QString(399, u'x'));
}

TEST_F(MeasuresPane, TheHintTextIsNoMeasureAndLoadingWritesNothing)
{
    hazard->m_measures = u"Type here or use Methods drop down below."_s;
    // Read after the record was set, so a later difference can only come from loading or typing in
    // the pane.
    const QString cell = Cell();
    pane.LoadFromItem(hazard);
    EXPECT_TRUE(Box()->toPlainText().isEmpty());
    EXPECT_EQ(Box()->placeholderText(), u"Type here or use Methods drop down below."_s);
    EXPECT_EQ(Cell(), cell);
    // Without a hazard there is nothing to write to, so the typed text must not reach the cell of
    // the item loaded before.
    pane.LoadFromItem(nullptr);
    QTest::keyClicks(Box(), u"Fence"_s);
    EXPECT_EQ(Cell(), cell);
}

// The methods editor on the active checklist of a library of the test's own.
class MethodsEditor : public LibraryTest
{
protected:
    // The fixture must be copied and made active before it is loaded. The tests rely on its
    // content: the category "Guards" with "Fixed guard" and "Interlocked guard".
    void SetUp() override
    {
        CopyFixture(u"current.qvd"_s);
        SetActiveChecklist(u"current.qvd"_s);
        ASSERT_TRUE(GetActiveChecklist().Load(3));
    }

    // The dialog lives only for the duration of the call, so pointers to its controls must not be
    // kept beyond act. Checks made after Open returns read the checklist alone.
    void Open(const std::function<void(CEditRiskReductionMethodsDlg &)> &act)
    {
        CEditRiskReductionMethodsDlg dlg(GetActiveChecklist());
        dlg.show();
        act(dlg);
    }

    static CListCtrlOD *Methods(CEditRiskReductionMethodsDlg &dlg)
    {
        return FindControl<CListCtrlOD>(&dlg, CEditRiskReductionMethodsDlg::IDC_METHODS);
    }
    static QStringList Rows(const CListCtrlOD *list)
    {
        QStringList rows;
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows.append(list->GetItemText(row, 0));
        return rows;
    }
    // The method names of a category in stored order. The index starts at -1 and GetNext moves it
    // on until it returns false. With these mask arguments entries marked as hidden are left out,
    // so the result can be compared directly with the rows on screen.
    static QStringList Stored(const QString &category)
    {
        QStringList names;
        int index = -1;
        QString name;
        while (GetActiveChecklist().GetNext(METHODS, index, category, name, nullptr, -3, 2, nullptr))
            names.append(name);
        return names;
    }
    // The same walk over the categories, again without the hidden ones.
    static QStringList StoredCategories()
    {
        QStringList names;
        int index = -1;
        QString name;
        while (GetActiveChecklist().NextItemByMask(METHODS, index, name, nullptr, -3, 2, nullptr))
            names.append(name);
        return names;
    }
    // Chooses the row with the keyboard, as the user may.
    static void ChooseRow(CListCtrlOD *list, int row)
    {
        // Home gives a known starting row, and each Down moves one further: row 2 takes Home and
        // two Downs.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        for (int k = 0; k < row; ++k)
            QTest::keyClick(list, Qt::Key_Down);
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_EQ(list->GetSelectedRows(), std::vector<int>{row});
    }
    static void Click(CEditRiskReductionMethodsDlg &dlg, int id)
    {
        QTest::mouseClick(FindControl<QPushButton>(&dlg, id), Qt::LeftButton);
    }

    // Answers the checklist's lock dialog from a script and records how often, and with which
    // template, it was asked for.
    CScriptedChecklistDialogs m_dialogs;
};

TEST_F(MethodsEditor, AddsEditsMovesAndDeletesAMethodInTheChecklist)
{
    Open([this](CEditRiskReductionMethodsDlg &dlg) {
        CListCtrlOD *methods = Methods(dlg);
        EXPECT_EQ(Rows(methods), QStringList({u"Fixed guard"_s, u"Interlocked guard"_s}));

        // The handler is registered before the click because it must fill in and close the dialog
        // while the click is still being handled.
        OnNextModal<CAddEditItemDlg>([](CAddEditItemDlg *add) {
            QTest::keyClicks(FindControl<QLineEdit>(add, ItemFormIds::IDC_NAME), u"Light curtain"_s);
            add->accept();
        });
        Click(dlg, CEditRiskReductionMethodsDlg::IDC_ADD_METHOD);
        EXPECT_EQ(Stored(u"Guards"_s), QStringList({u"Fixed guard"_s, u"Interlocked guard"_s, u"Light curtain"_s}));

        // No row is chosen after adding: the new method is expected to be the selected one, so
        // Edit opens it and Up moves it past "Interlocked guard".
        OnNextModal<CEditItemDlg>([](CEditItemDlg *edit) {
            auto *name = FindControl<QLineEdit>(edit, ItemFormIds::IDC_NAME);
            // Selecting the old name makes the typed text replace it instead of adding to it.
            name->selectAll();
            QTest::keyClicks(name, u"Light curtain type 4"_s);
            edit->accept();
        });
        Click(dlg, CEditRiskReductionMethodsDlg::IDC_EDIT_METHOD);
        Click(dlg, CEditRiskReductionMethodsDlg::IDC_METHOD_UP);
        EXPECT_EQ(Rows(methods), QStringList({u"Fixed guard"_s, u"Light curtain type 4"_s, u"Interlocked guard"_s}));
        EXPECT_EQ(Stored(u"Guards"_s), Rows(methods));

        ChooseRow(methods, 0);
        OnNextModal<CConfirmDeleteDlg>([](CConfirmDeleteDlg *confirm) { confirm->accept(); });
        Click(dlg, CEditRiskReductionMethodsDlg::IDC_DELETE_METHOD);
        EXPECT_EQ(Rows(methods), QStringList({u"Light curtain type 4"_s, u"Interlocked guard"_s}));
    });
    EXPECT_EQ(Stored(u"Guards"_s), QStringList({u"Light curtain type 4"_s, u"Interlocked guard"_s}));
    // None of the changes to this unlocked checklist may bring up the lock dialog.
    EXPECT_EQ(m_dialogs.asked, 0);
    // The change is the checklist's own: saved, it reads back.
    ASSERT_TRUE(GetActiveChecklist().Save());
    // Marked for reload so that the comparison is made with the saved file and not with what is
    // still in memory.
    GetActiveChecklist().SetReloadPending();
    ASSERT_TRUE(GetActiveChecklist().Load(3));
    EXPECT_EQ(Stored(u"Guards"_s), QStringList({u"Light curtain type 4"_s, u"Interlocked guard"_s}));
}

TEST_F(MethodsEditor, ALockedChecklistAsksThroughTheLockDialogBeforeAnyChange)
{
    // SetUp has already loaded a checklist, so it is marked for reload before the protected one
    // takes its place.
    GetActiveChecklist().SetReloadPending();
    LoadProtectedChecklist();
    ASSERT_TRUE(GetActiveChecklist().IsReadOnly());
    Open([this](CEditRiskReductionMethodsDlg &dlg) {
        CListCtrlOD *methods = Methods(dlg);
        ChooseRow(methods, 1);
        Click(dlg, CEditRiskReductionMethodsDlg::IDC_METHOD_UP);
        EXPECT_EQ(m_dialogs.asked, 1);
        EXPECT_EQ(m_dialogs.askedTemplate, ChecklistDialogIds::READ_ONLY_CHECKLIST);
        // The scripted default answer does not unlock, so the move is dropped and both the list
        // and the checklist keep their order.
        EXPECT_EQ(Rows(methods), QStringList({u"Fixed guard"_s, u"Interlocked guard"_s}));
        EXPECT_EQ(Stored(u"Guards"_s), Rows(methods));

        // With this answer the same click goes through. The count rises to 2 because the first
        // answer left the checklist locked.
        m_dialogs.answer.choice = SReadOnlyChecklistAnswer::Choice::ClearSecurity;
        Click(dlg, CEditRiskReductionMethodsDlg::IDC_METHOD_UP);
        EXPECT_EQ(m_dialogs.asked, 2);
        EXPECT_EQ(Rows(methods), QStringList({u"Interlocked guard"_s, u"Fixed guard"_s}));
        EXPECT_EQ(Stored(u"Guards"_s), Rows(methods));
    });
}

// A click on a category shows that category's methods.
TEST_F(MethodsEditor, AClickedCategoryShowsItsOwnMethods)
{
    CDynamicChecklist &checklist = GetActiveChecklist();
    const int added = checklist.AddItem(METHODS, u"Training"_s, false);
    ASSERT_GE(added, 0);
    // The index returned by AddItem names the parent category, so it is checked before it is used
    // here.
    ASSERT_GE(checklist.AddSubItemAt(METHODS, added, u"Operator training"_s, false), 0);
    Open([](CEditRiskReductionMethodsDlg &dlg) {
        auto *categories = FindControl<CListCtrlOD>(&dlg, CEditRiskReductionMethodsDlg::IDC_CATEGORIES);
        ASSERT_EQ(Rows(categories), QStringList({u"Guards"_s, u"Training"_s}));
        const auto click = [categories](int row) {
            // The row's rectangle is in viewport coordinates, so the click goes to the viewport;
            // sent to the list itself, it could miss the row.
            QTest::mouseClick(categories->viewport(),
                Qt::LeftButton,
                {},
                categories->visualRect(categories->model()->index(row, 0)).center());
        };
        click(1);
        EXPECT_EQ(Rows(Methods(dlg)), QStringList({u"Operator training"_s}));
        // "Training" is the last row and has nothing below it to change places with; "Guards",
        // clicked next, has.
        EXPECT_FALSE(FindControl<QPushButton>(&dlg, CEditRiskReductionMethodsDlg::IDC_CATEGORY_DOWN)->isEnabled());
        click(0);
        EXPECT_EQ(Rows(Methods(dlg)), QStringList({u"Fixed guard"_s, u"Interlocked guard"_s}));
        EXPECT_TRUE(FindControl<QPushButton>(&dlg, CEditRiskReductionMethodsDlg::IDC_CATEGORY_DOWN)->isEnabled());
    });
}

// The edit dialog shows a method's save choice, fixed on the checklist where methods live; a category's
// is not shown at all.
TEST_F(MethodsEditor, TheEditDialogShowsAMethodsSaveChoiceFixedAndACategorysNone)
{
    Open([](CEditRiskReductionMethodsDlg &dlg) {
        QStringList seen;
        // Reads the state while the dialog is open and then rejects it, so the entry stays as it
        // was. The result outlives the dialog because seen is captured by reference.
        const auto look = [&seen](CEditItemDlg *edit) {
            seen = SaveChoiceShown(edit);
            edit->reject();
        };
        ChooseRow(Methods(dlg), 1);
        OnNextModal<CEditItemDlg>(look);
        Click(dlg, CEditRiskReductionMethodsDlg::IDC_EDIT_METHOD);
        EXPECT_EQ(seen, QStringList({u"shown disabled on"_s, u"shown disabled off"_s}));
        // Cleared so that a second dialog that does not open shows up as an empty list and not as
        // the first result.
        seen.clear();
        OnNextModal<CEditItemDlg>(look);
        Click(dlg, CEditRiskReductionMethodsDlg::IDC_EDIT_CATEGORY);
        EXPECT_EQ(seen, QStringList({u"hidden disabled on"_s, u"hidden disabled off"_s}));
    });
}

// A moved category or method stays the selected one: a second move moves it on, the methods list shows
// the moved category's methods, and the checklist holds the order the lists show.
TEST_F(MethodsEditor, AMovedEntryIsWhatTheNextMoveActsOn)
{
    CDynamicChecklist &checklist = GetActiveChecklist();
    // Each category gets a method named after it, such as "Training 1", so a methods list that
    // shows the wrong category is recognised.
    for (const QString &category : {u"Training"_s, u"Signs"_s})
        ASSERT_GE(
            checklist.AddSubItemAt(METHODS, checklist.AddItem(METHODS, category, false), category + u" 1"_s, false), 0);
    ASSERT_GE(checklist.AddSubItemAt(METHODS, checklist.FindItem(METHODS, u"Guards"_s), u"Light curtain"_s, false), 0);
    Open([&](CEditRiskReductionMethodsDlg &dlg) {
        auto *categories = FindControl<CListCtrlOD>(&dlg, CEditRiskReductionMethodsDlg::IDC_CATEGORIES);
        ChooseRow(categories, 0);
        // Guards, Training, Signs becomes Training, Guards, Signs and then Training, Signs,
        // Guards. Had the selection stayed on row 0, the second press would have moved "Training"
        // down and restored the first order.
        Click(dlg, CEditRiskReductionMethodsDlg::IDC_CATEGORY_DOWN);
        Click(dlg, CEditRiskReductionMethodsDlg::IDC_CATEGORY_DOWN);
        EXPECT_EQ(Rows(categories), QStringList({u"Training"_s, u"Signs"_s, u"Guards"_s}));
        EXPECT_EQ(StoredCategories(), Rows(categories));
        EXPECT_EQ(categories->GetSelectedRows(), std::vector<int>{2});
        EXPECT_FALSE(FindControl<QPushButton>(&dlg, CEditRiskReductionMethodsDlg::IDC_CATEGORY_DOWN)->isEnabled());
        CListCtrlOD *methods = Methods(dlg);
        EXPECT_EQ(Rows(methods), QStringList({u"Fixed guard"_s, u"Interlocked guard"_s, u"Light curtain"_s}));

        ChooseRow(methods, 0);
        // The same with methods: "Fixed guard" goes from row 0 to 1 to 2, and the selection goes
        // with it.
        Click(dlg, CEditRiskReductionMethodsDlg::IDC_METHOD_DOWN);
        Click(dlg, CEditRiskReductionMethodsDlg::IDC_METHOD_DOWN);
        EXPECT_EQ(Rows(methods), QStringList({u"Interlocked guard"_s, u"Light curtain"_s, u"Fixed guard"_s}));
        EXPECT_EQ(methods->GetSelectedRows(), std::vector<int>{2});
        EXPECT_EQ(Stored(u"Guards"_s), Rows(methods));
    });
}

// The editor leaves hidden entries out, so a move passes them: one press moves a row past the row the
// user sees next to it, and the checklist, the editor opened again and the methods menu all hold that
// order.
TEST_F(MethodsEditor, AMovePassesTheHiddenEntriesTheListsLeaveOut)
{
    CDynamicChecklist &checklist = GetActiveChecklist();
    for (const QString &category : {u"Retired"_s, u"Training"_s})
        ASSERT_GE(
            checklist.AddSubItemAt(METHODS, checklist.AddItem(METHODS, category, false), category + u" 1"_s, false), 0);
    // The checklist now holds Guards, Retired, Training, of which the editor shows the first and
    // the last.
    checklist.SetItemMarkFlag(METHODS, u"Retired"_s, true);
    ASSERT_GE(checklist.AddSubItemAt(METHODS, checklist.FindItem(METHODS, u"Guards"_s), u"Light curtain"_s, false), 0);
    ASSERT_GE(checklist.AddSubItemAt(METHODS, checklist.FindItem(METHODS, u"Guards"_s), u"Mats"_s, false), 0);
    // Two neighbouring hidden methods now stand between "Fixed guard" and "Mats", so a move that
    // passes only one of them would change nothing the user sees.
    checklist.SetMarkFlag(METHODS, u"Guards"_s, u"Interlocked guard"_s, true);
    checklist.SetMarkFlag(METHODS, u"Guards"_s, u"Light curtain"_s, true);
    Open([&](CEditRiskReductionMethodsDlg &dlg) {
        auto *categories = FindControl<CListCtrlOD>(&dlg, CEditRiskReductionMethodsDlg::IDC_CATEGORIES);
        ASSERT_EQ(Rows(categories), QStringList({u"Guards"_s, u"Training"_s}));
        ChooseRow(categories, 0);
        // A single press has to carry "Guards" past the hidden "Retired" and the visible
        // "Training".
        Click(dlg, CEditRiskReductionMethodsDlg::IDC_CATEGORY_DOWN);
        EXPECT_EQ(Rows(categories), QStringList({u"Training"_s, u"Guards"_s}));
        EXPECT_EQ(StoredCategories(), Rows(categories));

        CListCtrlOD *methods = Methods(dlg);
        ASSERT_EQ(Rows(methods), QStringList({u"Fixed guard"_s, u"Mats"_s}));
        ChooseRow(methods, 1);
        Click(dlg, CEditRiskReductionMethodsDlg::IDC_METHOD_UP);
        EXPECT_EQ(Rows(methods), QStringList({u"Mats"_s, u"Fixed guard"_s}));
        EXPECT_EQ(Stored(u"Guards"_s), Rows(methods));
        Click(dlg, CEditRiskReductionMethodsDlg::IDC_METHOD_DOWN);
        EXPECT_EQ(Stored(u"Guards"_s), QStringList({u"Fixed guard"_s, u"Mats"_s}));
        // Puts "Mats" first again; the menu built after the dialog is checked against this order.
        Click(dlg, CEditRiskReductionMethodsDlg::IDC_METHOD_UP);
    });
    // A new dialog fills its lists from the checklist, so this order cannot be left over from the
    // first dialog's controls.
    Open([&](CEditRiskReductionMethodsDlg &dlg) {
        EXPECT_EQ(Rows(FindControl<CListCtrlOD>(&dlg, CEditRiskReductionMethodsDlg::IDC_CATEGORIES)),
            QStringList({u"Training"_s, u"Guards"_s}));
    });
    const CMethodsMenu menu = CMethodsMenu::Build(checklist);
    ASSERT_EQ(menu.GetCategories().size(), 2u);
    // Only the end of the label is compared, so whatever the menu puts before the name does not
    // matter.
    EXPECT_TRUE(menu.GetCategories()[0].label.endsWith(u"Training"_s));
    QStringList guards;
    for (const CMethodsMenu::SMethod &method : menu.GetCategories()[1].methods)
        guards.append(method.name);
    EXPECT_EQ(guards, QStringList({u"Mats"_s, u"Fixed guard"_s}));
    // The hidden entries stay hidden.
    quint8 marked = 0;
    // The flag starts at 0, so the check passes only if the call reports the mark.
    checklist.GetItemFlags(METHODS, u"Retired"_s, nullptr, &marked);
    EXPECT_TRUE(marked);
}

TEST_F(MethodsEditor, DeletingTheLastCategoryEmptiesBothListsAndDisablesWhatNeedsOne)
{
    Open([this](CEditRiskReductionMethodsDlg &dlg) {
        // Deleting a category asks first, so the answer is queued before the click. "Guards" is
        // the only category in the fixture and therefore also the last one.
        m_prompt->QueueAnswer(PromptButtons::IDYES);
        Click(dlg, CEditRiskReductionMethodsDlg::IDC_DELETE_CATEGORY);
        EXPECT_EQ(FindControl<CListCtrlOD>(&dlg, CEditRiskReductionMethodsDlg::IDC_CATEGORIES)->GetItemCount(), 0);
        EXPECT_EQ(Methods(dlg)->GetItemCount(), 0);
        // These three act on a selected category, and none is left; adding a method needs one to
        // put it in.
        for (const int id : {CEditRiskReductionMethodsDlg::IDC_EDIT_CATEGORY,
                 CEditRiskReductionMethodsDlg::IDC_DELETE_CATEGORY,
                 CEditRiskReductionMethodsDlg::IDC_ADD_METHOD})
            EXPECT_FALSE(FindControl<QPushButton>(&dlg, id)->isEnabled()) << id;
    });
    // The deletion has reached the checklist, not just the lists on screen.
    EXPECT_EQ(GetActiveChecklist().GetItemCount(METHODS), 0);
}

TEST(SectionBar, ItsButtonOrADoubleClickAsksToToggleTheDetailsPane)
{
    struct CNoOwner final : IDetailsPaneOwner
    {
        bool SetCellValue(int, int, const QVariant &, int, int) override { return false; }
        void PostRequest(int, int) override { }
        void MoveCurrentCell(int) override { }
        void ShowRiskScoringWindow(int) override { }
        // There is no grid to return a reference to, so a call ends the test program at once; the
        // bar must get by without it.
        CAssessmentGrid &GetAssessmentGrid() override { std::abort(); }
    } owner;
    CSectionBar bar(owner, false);
    bar.resize(600, bar.sizeHint().height());
    bar.show();
    // The size, the clicks and the grabbed pictures below need a bar that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy toggles(&bar, &CSectionBar::DetailsPaneToggleRequested);
    auto *button = FindControl<QPushButton>(&bar, CSectionBar::IDC_TOGGLE);
    ASSERT_NE(button, nullptr);
    // The button keeps its size in the middle of the bar.
    EXPECT_NEAR(button->geometry().center().x(), bar.width() / 2, 2);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(toggles.count(), 1);
    // The point is 10 pixels from the left edge, well away from the button in the middle, so the
    // bar itself gets the double click. It must ask once, not once per press.
    QTest::mouseDClick(&bar, Qt::LeftButton, {}, QPoint(10, bar.height() / 2));
    EXPECT_EQ(toggles.count(), 2);
    // Grabbed before the state changes, as the picture to compare with. In this bar, expanded goes
    // together with hidden details, and the button must look different then.
    const QImage shown = button->grab().toImage();
    bar.SetExpanded(true);
    EXPECT_TRUE(bar.IsDetailsHidden());
    EXPECT_NE(button->grab().toImage(), shown);
}

} // namespace

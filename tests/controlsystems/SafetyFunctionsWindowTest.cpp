/*
 * Drives CEditSafetyFunctionsDlg with simulated mouse clicks on a checklist that holds two types.
 * The fixture fills the checklist through CSafetyFunctionEdits before a dialog exists, and the
 * tests compare what the lists show with that data. Clicking a type refills the function list, and
 * the clicked rows decide what the buttons act on. The edit buttons open a nested modal dialog,
 * which a callback registered beforehand inspects and closes.
 */
#include <QAbstractItemModelTester>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "controlsystems/SafetyFunctionEdits.h"
#include "controlsystems/ui/EditSafetyFunctionsDlg.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SaveChoiceShown.h"
#include "ui/ListCtrlOD.h"
#include "workspace/dialogs/EditItemDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The editor on the active checklist of a library of the test's own, with a second type.
class SafetyFunctionsWindow : public LibraryTest
{
protected:
    void SetUp() override
    {
        // The order matters: the file is copied before it is made active, and loaded before
        // anything is added. A failed ASSERT in SetUp keeps the test body from running on a
        // half-built checklist.
        CopyFixture(u"current.qvd"_s);
        SetActiveChecklist(u"current.qvd"_s);
        ASSERT_TRUE(GetActiveChecklist().Load(3));
        CSafetyFunctionEdits edits(GetActiveChecklist());
        ASSERT_TRUE(edits.AddType(u"Guarding"_s));
        ASSERT_TRUE(edits.AddFunction(u"Guarding"_s, u"Interlocked door"_s));
        ASSERT_TRUE(edits.AddFunction(u"Guarding"_s, u"Light curtain"_s));
    }

    // Reads the first column from top to bottom, so comparing the result checks the order of the
    // rows as well as their text.
    static QStringList Rows(const CListCtrlOD *list)
    {
        QStringList rows;
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows.append(list->GetItemText(row, 0));
        return rows;
    }

    static void ClickRow(CListCtrlOD *list, int row)
    {
        // visualRect answers in viewport coordinates, which is why the click below goes to the
        // viewport and not to the list itself.
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        // A row that does not exist or is not displayed gives an invalid rectangle. The ASSERT
        // leaves only this helper; the calling test is marked failed but carries on.
        ASSERT_TRUE(rect.isValid()) << row;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

} // namespace

// A click on a type shows that type's safety functions, and the function buttons follow the clicked
// function.
TEST_F(SafetyFunctionsWindow, AClickedTypeShowsItsOwnSafetyFunctions)
{
    CSafetyFunctionEdits edits(GetActiveChecklist());
    const QStringList types = edits.GetTypes();
    // The fixture file brings one type and SetUp adds the other after it, so row 0 is the file's
    // own type and row 1 is Guarding.
    ASSERT_EQ(types.size(), 2);
    ASSERT_EQ(types[1], u"Guarding"_s);
    CEditSafetyFunctionsDlg dialog(GetActiveChecklist());
    dialog.show();
    // The clicks rely on row positions, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto *typeList = FindControl<CListCtrlOD>(&dialog, CEditSafetyFunctionsDlg::IDC_TYPES);
    auto *functions = FindControl<CListCtrlOD>(&dialog, CEditSafetyFunctionsDlg::IDC_FUNCTIONS);
    ASSERT_TRUE(typeList && functions);
    // Attached before the first click so that it watches the model while the rows are exchanged.
    // In Warning mode a broken model rule is logged and does not fail the test by itself.
    QAbstractItemModelTester tester(functions->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    // Before any click the dialog already shows the functions of the first type.
    EXPECT_EQ(Rows(functions), edits.GetFunctions(types[0]));

    ClickRow(typeList, 1);
    EXPECT_EQ(Rows(functions), QStringList({u"Interlocked door"_s, u"Light curtain"_s}));
    // The first function is selected: it cannot move up. The second, clicked, can.
    auto *up = FindControl<QWidget>(&dialog, CEditSafetyFunctionsDlg::IDC_FUNCTION_UP);
    ASSERT_NE(up, nullptr);
    EXPECT_FALSE(up->isEnabled());
    ClickRow(functions, 1);
    EXPECT_TRUE(up->isEnabled());

    // Going back shows that the list is refilled on every change of type, not just the first.
    ClickRow(typeList, 0);
    EXPECT_EQ(Rows(functions), edits.GetFunctions(types[0]));
}

// The edit dialog shows a safety function's save choice, fixed on the checklist where functions live; a
// type's is not shown at all.
TEST_F(SafetyFunctionsWindow, TheEditDialogShowsAFunctionsSaveChoiceFixedAndATypesNone)
{
    CEditSafetyFunctionsDlg dialog(GetActiveChecklist());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ClickRow(FindControl<CListCtrlOD>(&dialog, CEditSafetyFunctionsDlg::IDC_TYPES), 1);
    // Type row 1 must be clicked first, because it puts Guarding's functions in the list; function
    // row 1 is then Light curtain.
    ClickRow(FindControl<CListCtrlOD>(&dialog, CEditSafetyFunctionsDlg::IDC_FUNCTIONS), 1);
    QStringList seen;
    const auto look = [&seen](CEditItemDlg *edit) {
        seen = SaveChoiceShown(edit);
        // Rejecting ends the nested modal loop, which lets the mouse click that opened the dialog
        // return, and leaves the item unedited.
        edit->reject();
    };
    // Has to be registered before the click, since the click does not return while the modal
    // dialog is open.
    OnNextModal<CEditItemDlg>(look);
    QTest::mouseClick(FindControl<QPushButton>(&dialog, CEditSafetyFunctionsDlg::IDC_EDIT_FUNCTION), Qt::LeftButton);
    EXPECT_EQ(seen, QStringList({u"shown disabled on"_s, u"shown disabled off"_s}));
    // If the second dialog never opened, the comparison would then report an empty list and not
    // the first dialog's leftovers.
    seen.clear();
    OnNextModal<CEditItemDlg>(look);
    QTest::mouseClick(FindControl<QPushButton>(&dialog, CEditSafetyFunctionsDlg::IDC_EDIT_TYPE), Qt::LeftButton);
    // The two choices still carry their on and off states while hidden, so the difference from a
    // function is visibility alone.
    EXPECT_EQ(seen, QStringList({u"hidden disabled on"_s, u"hidden disabled off"_s}));
}

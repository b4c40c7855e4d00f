#include <QAbstractItemModelTester>
#include <QTest>

#include <gtest/gtest.h>

#include "controlsystems/SafetyFunctionEdits.h"
#include "controlsystems/ui/EditSafetyFunctionsDlg.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"
#include "ui/ListCtrlOD.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The editor on the active checklist of a library of the test's own, with a second type.
class SafetyFunctionsWindow : public LibraryTest
{
protected:
    void SetUp() override
    {
        CopyFixture(u"current.qvd"_s);
        SetActiveChecklist(u"current.qvd"_s);
        ASSERT_TRUE(GetActiveChecklist().Load(3));
        CSafetyFunctionEdits edits(GetActiveChecklist());
        ASSERT_TRUE(edits.AddType(u"Guarding"_s));
        ASSERT_TRUE(edits.AddFunction(u"Guarding"_s, u"Interlocked door"_s));
        ASSERT_TRUE(edits.AddFunction(u"Guarding"_s, u"Light curtain"_s));
    }

    static QStringList Rows(const CListCtrlOD *list)
    {
        QStringList rows;
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows.append(list->GetItemText(row, 0));
        return rows;
    }

    static void ClickRow(CListCtrlOD *list, int row)
    {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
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
    ASSERT_EQ(types.size(), 2);
    ASSERT_EQ(types[1], u"Guarding"_s);
    CEditSafetyFunctionsDlg dialog(GetActiveChecklist());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto *typeList = FindControl<CListCtrlOD>(&dialog, CEditSafetyFunctionsDlg::IDC_TYPES);
    auto *functions = FindControl<CListCtrlOD>(&dialog, CEditSafetyFunctionsDlg::IDC_FUNCTIONS);
    ASSERT_TRUE(typeList && functions);
    QAbstractItemModelTester tester(functions->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(Rows(functions), edits.GetFunctions(types[0]));

    ClickRow(typeList, 1);
    EXPECT_EQ(Rows(functions), QStringList({u"Interlocked door"_s, u"Light curtain"_s}));
    // The first function is selected: it cannot move up. The second, clicked, can.
    auto *up = FindControl<QWidget>(&dialog, CEditSafetyFunctionsDlg::IDC_FUNCTION_UP);
    ASSERT_NE(up, nullptr);
    EXPECT_FALSE(up->isEnabled());
    ClickRow(functions, 1);
    EXPECT_TRUE(up->isEnabled());

    ClickRow(typeList, 0);
    EXPECT_EQ(Rows(functions), edits.GetFunctions(types[0]));
}

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "assessment/AssessColumnRegistry.h"
#include "assessment/DetailsPaneTables.h"
#include "assessment/panes/ControlSystemInfoPane.h"
#include "assessment/panes/DetailsPaneHost.h"
#include "controlsystems/SafetyFunctionEdits.h"
#include "controlsystems/ui/CSADlg.h"
#include "controlsystems/ui/CSAForm.h"
#include "controlsystems/ui/CSAPropertyPage.h"
#include "controlsystems/ui/CSASetPropertiesDlg.h"
#include "controlsystems/ui/EditSafetyFunctionsDlg.h"
#include "controlsystems/ui/RiskGraphView.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/CSAList.h"
#include "core/records/CSASetList.h"
#include "core/records/HazardInfo.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridView.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "spelling/SpellingDialogs.h"
#include "tests/assessment/SamplePageTest.h"
#include "tests/spelling/SpellingTestSession.h"
#include "tests/support/BalloonWatch.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PopupMenuDriver.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TypeText.h"
#include "ui/CheckListCtrl.h"
#include "ui/EmptyTextListCtrl.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Chooses an entry of a closed list with the keyboard, as a user does: Home, then Down.
void ChooseWithKeys(QComboBox *list, int position)
{
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int k = 0; k < position; ++k)
        QTest::keyClick(list, Qt::Key_Down);
}

// The row of list that shows record, or -1.
int RowOf(const CEmptyTextListCtrl *list, const CCSAInfo *record)
{
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (reinterpret_cast<const CCSAInfo *>(list->GetItemData(row)) == record)
            return row;
    }
    return -1;
}

// A mouse click on the middle of a row's first column, as a user picks a row.
void ClickRow(QAbstractItemView *list, int row)
{
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    ASSERT_TRUE(rect.isValid()) << row;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Makes two control systems through Create New and the name field of form, then clicks the first one's
// row and renames it: the click shows the clicked control system, and the new name is its own.
void ClickedRowIsTheOneEdited(QWidget *form, CCSAEditor &editor)
{
    auto *create = FindControl<QPushButton>(form, CCSAForm::IDC_CREATE);
    auto *name = FindControl<QLineEdit>(form, CCSAForm::IDC_NAME);
    auto *description = FindControl<QLineEdit>(form, CCSAForm::IDC_DESCRIPTION);
    auto *list = FindControl<CEmptyTextListCtrl>(form, CCSAForm::IDC_LIST);
    ASSERT_TRUE(create && name && description && list);
    QTest::mouseClick(create, Qt::LeftButton);
    CCSAInfo *guard = editor.GetCurrent();
    QTest::keyClicks(name, u"Guard interlock"_s);
    QTest::keyClicks(description, u"Door switch"_s);
    QTest::mouseClick(create, Qt::LeftButton);
    CCSAInfo *twoHand = editor.GetCurrent();
    QTest::keyClicks(name, u"Two-hand control"_s);
    ASSERT_TRUE(guard && twoHand && guard != twoHand);

    ClickRow(list, RowOf(list, guard));
    EXPECT_EQ(editor.GetCurrent(), guard);
    EXPECT_EQ(name->text(), u"Guard interlock"_s);
    EXPECT_EQ(description->text(), u"Door switch"_s);
    name->selectAll();
    QTest::keyClicks(name, u"Light curtain"_s);
    EXPECT_EQ(guard->GetName(), u"Light curtain"_s);
    EXPECT_EQ(twoHand->GetName(), u"Two-hand control"_s);
    EXPECT_EQ(list->GetItemText(RowOf(list, guard), 0), u"Light curtain"_s);
    EXPECT_EQ(list->GetItemText(RowOf(list, twoHand), 0), u"Two-hand control"_s);

    // And back to the other one.
    ClickRow(list, RowOf(list, twoHand));
    EXPECT_EQ(editor.GetCurrent(), twoHand);
    EXPECT_EQ(name->text(), u"Two-hand control"_s);
    EXPECT_TRUE(description->text().isEmpty());
}

// The width a combo box gives its text.
int TextWidthOf(const QComboBox *list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    return list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list).width();
}

// Every choice and result of form reads whole as form is shown: the method list's methods, each factor
// list's levels, the widest result in its field, every text of the risk graph in its cell, every name
// in the list's Name column and the safety functions button's text; and the list stays where it is
// whichever tab is shown.
void ExpectTextsFit(QWidget *form)
{
    auto *tabs = FindControl<QTabWidget>(form, CCSAForm::IDC_TABS);
    auto *list = FindControl<CEmptyTextListCtrl>(form, CCSAForm::IDC_LIST);
    auto *methods = FindControl<QComboBox>(form, CCSAForm::IDC_METHOD);
    auto *result = FindControl<QLineEdit>(form, CCSAForm::IDC_RESULT);
    auto *button = FindControl<QPushButton>(form, CCSAForm::IDC_SAFETY_FUNCTIONS);
    auto *graph = form->findChild<CRiskGraphView *>();
    ASSERT_TRUE(tabs && list && methods && result && button && graph);
    tabs->setCurrentIndex(CCSAForm::GENERAL_TAB);
    QApplication::processEvents();
    const QRect generalList = list->geometry();
    EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(u"Safety Functions >>"_s));
    EXPECT_EQ(button->text().remove(u'&'), u"Safety Functions >>"_s);
    // The text is drawn: a button that shows it has far more pixels in the text colour than an arrow.
    // Inside the frame, pixels nearer the text colour than the button's face count as ink.
    const QImage face = button->grab().toImage();
    const int ink = button->palette().color(QPalette::ButtonText).lightness();
    const int back = button->palette().color(QPalette::Button).lightness();
    int inked = 0;
    for (int y = 4; y < face.height() - 4; ++y) {
        for (int x = 4; x < face.width() - 4; ++x) {
            const int lightness = face.pixelColor(x, y).lightness();
            inked += std::abs(lightness - ink) < std::abs(lightness - back) ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 60);
    tabs->setCurrentIndex(CCSAForm::ASSESSMENT_TAB);
    QApplication::processEvents();
    EXPECT_EQ(list->geometry(), generalList);

    for (int k = 0; k < methods->count(); ++k)
        EXPECT_LE(methods->fontMetrics().horizontalAdvance(methods->itemText(k)), TextWidthOf(methods))
            << methods->itemText(k).toStdString();
    for (const int id :
        {CCSAForm::IDC_FACTOR_1, CCSAForm::IDC_FACTOR_2, CCSAForm::IDC_FACTOR_3, CCSAForm::IDC_FACTOR_4}) {
        auto *factor = FindControl<QComboBox>(form, id);
        if (!factor)
            continue;
        for (int k = 0; k < factor->count(); ++k)
            EXPECT_LE(factor->fontMetrics().horizontalAdvance(factor->itemText(k)), TextWidthOf(factor))
                << factor->itemText(k).toStdString();
    }
    int widest = 0;
    for (const auto &cell : graph->LayoutCells()) {
        EXPECT_TRUE(cell.box.adjusted(1, 0, -1, 0).contains(CRiskGraphView::TextRect(cell))) << cell.text.toStdString();
        EXPECT_GE(QFontInfo(cell.font).pixelSize(), 7) << cell.text.toStdString();
        if (!cell.header && cell.fill.isValid())
            widest = std::max(widest, result->fontMetrics().horizontalAdvance(cell.text));
    }
    EXPECT_FALSE(graph->LayoutCells().empty());
    EXPECT_LE(widest, result->contentsRect().width() - 4);
    for (int row = 0; row < list->GetItemCount(); ++row)
        EXPECT_LE(list->fontMetrics().horizontalAdvance(list->GetItemText(row, 0)) + 16, list->columnWidth(0))
            << list->GetItemText(row, 0).toStdString();
}

class CSAWindows : public CSamplePageTest
{
protected:
    void SetUp() override
    {
        for (const int type : {0, 1, 2, 5, 6, 7})
            GetBuiltInSafetyRiskModel(type, true);
        OpenSample();
        ShowSheet(800);
        analysis = doc.GetAnalysisInfo();
        ASSERT_NE(analysis, nullptr);
        CsaPage().OnDocumentChanged(&doc);
    }

    CCSAPropertyPage &CsaPage() { return *static_cast<CCSAPropertyPage *>(sheet.GetSheetPage(2)); }
    template <class T>
    T *Control(int id)
    {
        T *control = FindControl<T>(&CsaPage(), id);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    CAnalysisInfo *analysis = nullptr;
};

} // namespace

// The whole path: a control system made and scored on its page, assigned to a hazard in the grid,
// shown by the grid's pane, whose link comes back to it; saved and opened again, all of it is there.
TEST_F(CSAWindows, CreateScoreAssociateAndReopen)
{
    sheet.setCurrentIndex(2);
    ASSERT_TRUE(qobject_cast<CCSAPropertyPage *>(sheet.GetSheetPage(2)));
    const int before = analysis->GetControlSystems().GetSize();
    auto *list = Control<CEmptyTextListCtrl>(CCSAForm::IDC_LIST);
    QAbstractItemModelTester tester(list->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    QTest::mouseClick(Control<QPushButton>(CCSAForm::IDC_CREATE), Qt::LeftButton);
    ASSERT_EQ(analysis->GetControlSystems().GetSize(), before + 1);
    CCSAInfo *created = CsaPage().Editor().GetCurrent();
    ASSERT_NE(created, nullptr);
    auto *name = Control<QLineEdit>(CCSAForm::IDC_NAME);
    EXPECT_TRUE(name->hasFocus());
    QTest::keyClicks(name, u"Door interlock"_s);
    EXPECT_EQ(created->GetName(), u"Door interlock"_s);
    QTest::keyClicks(Control<QLineEdit>(CCSAForm::IDC_DESCRIPTION), u"Stops the press"_s);

    // Categories: S2, F2, P2 give Category 4.
    ChooseWithKeys(Control<QComboBox>(CCSAForm::IDC_METHOD), 0);
    QTest::mouseClick(Control<QPushButton>(CCSAForm::IDC_NEXT), Qt::LeftButton);
    EXPECT_EQ(Control<QTabWidget>(CCSAForm::IDC_TABS)->currentIndex(), CCSAForm::ASSESSMENT_TAB);
    for (const int id : {CCSAForm::IDC_FACTOR_1, CCSAForm::IDC_FACTOR_2, CCSAForm::IDC_FACTOR_3})
        ChooseWithKeys(Control<QComboBox>(id), 1);
    QTest::keyClicks(Control<QLineEdit>(CCSAForm::IDC_PERSON), u"Kim"_s);
    EXPECT_EQ(Control<QLineEdit>(CCSAForm::IDC_RESULT)->text(), u"Category 4"_s);
    EXPECT_EQ(created->m_factor1, 1);
    EXPECT_EQ(created->m_person, u"Kim"_s);
    const qint32 id = created->GetId();

    // The grid's Control System list offers it; choosing it assigns it to the first hazard.
    sheet.setCurrentIndex(1);
    CGridCore &grid = page.GridView().Grid();
    const int col = page.Core().FindColumn(AssessColumn::CONTROL_SYSTEM);
    ASSERT_GT(col, 0);
    const int choice = page.Core().GetChoiceLists().GetControlSystemPosition(id, false);
    ASSERT_GT(choice, 0);
    ASSERT_TRUE(grid.SetCurrentCell(1, col));
    CHazardInfo *hazard = page.Core().GetRowRecord(1)->hazard;
    ASSERT_NE(hazard, nullptr);
    // The list's action entry opens the control-system page and leaves the hazard's assignment alone.
    const int assigned = hazard->m_controlSystems.GetSize();
    grid.BeginUserEdit(1, col);
    grid.ReportControlChange(1, col, 0);
    grid.EndUserEdit(false);
    EXPECT_EQ(hazard->m_controlSystems.GetSize(), assigned);
    ASSERT_TRUE(QTest::qWaitFor([this] { return sheet.currentIndex() == 2; }, 2000));
    sheet.setCurrentIndex(1);
    ASSERT_TRUE(grid.SetCurrentCell(1, col));
    grid.BeginUserEdit(1, col);
    grid.ReportControlChange(1, col, choice);
    grid.EndUserEdit(true, QString::number(choice));
    ASSERT_EQ(hazard->m_controlSystems.GetSize(), 1);
    EXPECT_EQ(hazard->m_controlSystems.GetAt(0)->GetId(), id);

    // The pane under the grid shows it, and its link opens the control system's page on it.
    auto *pane = dynamic_cast<CControlSystemInfoPane *>(page.DetailsPanes().GetShownPane());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(FindControl<QLineEdit>(pane, PaneControls::CONTROL_SYSTEM_NAME)->text(), u"Door interlock"_s);
    EXPECT_EQ(FindControl<QLineEdit>(pane, PaneControls::CONTROL_SYSTEM_PERSON)->text(), u"Kim"_s);
    EXPECT_EQ(FindControl<QLineEdit>(pane, PaneControls::CONTROL_SYSTEM_SPECIFICATION)->text(), u"Category 4"_s);
    QWidget *link = FindControl<QWidget>(pane, PaneControls::WORK_WITH_CONTROL_SYSTEMS);
    ASSERT_NE(link, nullptr);
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, link->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([this] { return sheet.currentIndex() == 2; }, 2000));
    EXPECT_EQ(CsaPage().Editor().GetCurrent(), created);
    EXPECT_EQ(Control<QLineEdit>(CCSAForm::IDC_NAME)->text(), u"Door interlock"_s);
    EXPECT_EQ(CsaPage().Editor().DirectHazardsText(), u"1 directly associated hazard(s) (click to view)"_s);

    // Saved and opened again.
    const QString path = folder.filePath(u"saved.qlx"_s);
    ASSERT_TRUE(doc.DoSave(path, true));
    CQuillestraDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    const CCSAInfo *stored = reopened.GetAnalysisInfo()->GetControlSystems().FindById(id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetName(), u"Door interlock"_s);
    EXPECT_EQ(stored->m_description, u"Stops the press"_s);
    EXPECT_EQ(stored->m_factor1, 1);
    EXPECT_EQ(stored->m_person, u"Kim"_s);
    int linked = 0;
    ForEachHazard(*reopened.GetAnalysisInfo(), [&linked, id](CHazardInfo &h) {
        if (h.m_controlSystems.GetSize() == 1 && h.m_controlSystems.GetAt(0)->GetId() == id)
            ++linked;
    });
    EXPECT_EQ(linked, 1);
}

// Names of groups and of control systems may repeat: the grid pane's link opens the page on the group or
// control system the hazard refers to, never on another of the same name.
TEST_F(CSAWindows, ThePanesLinkOpensThePageOnTheHazardsOwnGroupOrControlSystem)
{
    CCSAList &systems = analysis->GetControlSystems();
    CCSAInfo *firstDoor = systems.AddNew(nullptr);
    firstDoor->SetName(u"Door"_s);
    CCSAInfo *secondDoor = systems.AddNew(nullptr);
    secondDoor->SetName(u"door"_s);
    CCSASetList &groups = analysis->GetControlSystemGroups();
    groups.AddNamed(u"Guards"_s);
    CCSASetInfo *secondGuards = groups.AddNamed(u"Guards"_s);
    CHazardInfo *hazard = page.Core().GetRowRecord(1)->hazard;
    ASSERT_NE(hazard, nullptr);
    const int col = page.Core().FindColumn(AssessColumn::CONTROL_SYSTEM);
    ASSERT_GT(col, 0);
    CGridCore &grid = page.GridView().Grid();
    const auto followLink = [&] {
        sheet.setCurrentIndex(1);
        ASSERT_TRUE(grid.SetCurrentCell(1, col));
        auto *pane = dynamic_cast<CControlSystemInfoPane *>(page.DetailsPanes().GetShownPane());
        ASSERT_NE(pane, nullptr);
        QWidget *link = FindControl<QWidget>(pane, PaneControls::WORK_WITH_CONTROL_SYSTEMS);
        ASSERT_NE(link, nullptr);
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, link->height() / 2));
        ASSERT_TRUE(QTest::qWaitFor([this] { return sheet.currentIndex() == 2; }, 2000));
    };

    hazard->m_controlSystems.RemoveAll();
    hazard->m_controlSystems.AddCopy(*secondDoor, false);
    hazard->m_assignedCSAId = 0;
    hazard->m_assignedGroupName.clear();
    followLink();
    EXPECT_EQ(CsaPage().Editor().GetCurrent(), secondDoor);
    EXPECT_EQ(CsaPage().Editor().GetCurrentGroup(), nullptr);

    hazard->m_assignedCSAId = secondGuards->GetId();
    hazard->m_assignedGroupName = secondGuards->GetName();
    followLink();
    EXPECT_EQ(CsaPage().Editor().GetCurrentGroup(), secondGuards);
    EXPECT_EQ(Control<QComboBox>(CCSAForm::IDC_GROUP)->currentIndex(), 2);
}

// Clear empties the shown fields and the record; choosing another control system and coming back
// brings nothing back.
TEST_F(CSAWindows, ClearStaysCleared)
{
    sheet.setCurrentIndex(2);
    QTest::mouseClick(Control<QPushButton>(CCSAForm::IDC_CREATE), Qt::LeftButton);
    CCSAInfo *first = CsaPage().Editor().GetCurrent();
    QTest::mouseClick(Control<QPushButton>(CCSAForm::IDC_NEXT), Qt::LeftButton);
    ChooseWithKeys(Control<QComboBox>(CCSAForm::IDC_FACTOR_1), 1);
    QTest::keyClicks(Control<QLineEdit>(CCSAForm::IDC_COMMENTS), u"Checked"_s);
    ChooseWithKeys(Control<QComboBox>(CCSAForm::IDC_STATUS), 2);
    QTest::mouseClick(Control<QPushButton>(CCSAForm::IDC_CLEAR), Qt::LeftButton);
    EXPECT_TRUE(Control<QLineEdit>(CCSAForm::IDC_COMMENTS)->text().isEmpty());
    EXPECT_EQ(Control<QComboBox>(CCSAForm::IDC_FACTOR_1)->currentIndex(), -1);

    QTest::mouseClick(Control<QPushButton>(CCSAForm::IDC_CREATE), Qt::LeftButton);
    ASSERT_NE(CsaPage().Editor().GetCurrent(), first);
    auto *list = Control<CEmptyTextListCtrl>(CCSAForm::IDC_LIST);
    int row = 0;
    while (row < list->GetItemCount() && reinterpret_cast<CCSAInfo *>(list->GetItemData(row)) != first)
        ++row;
    ASSERT_LT(row, list->GetItemCount());
    list->setCurrentIndex(list->model()->index(row, 0));
    EXPECT_EQ(CsaPage().Editor().GetCurrent(), first);
    EXPECT_EQ(first->m_factor1, -1);
    EXPECT_EQ(first->m_status, CCSAInfo::STATUS_UNSET);
    EXPECT_TRUE(first->m_comments.isEmpty());
    EXPECT_TRUE(Control<QLineEdit>(CCSAForm::IDC_COMMENTS)->text().isEmpty());
    EXPECT_EQ(Control<QComboBox>(CCSAForm::IDC_STATUS)->currentIndex(), -1);
}

// A click on a row of the list shows that row's control system, on the page and in the Tools dialog,
// and what is typed then goes to it.
TEST_F(CSAWindows, AClickedRowIsTheControlSystemShownAndEdited)
{
    sheet.setCurrentIndex(2);
    {
        SCOPED_TRACE("page");
        ClickedRowIsTheOneEdited(&CsaPage(), CsaPage().Editor());
    }
    SCOPED_TRACE("dialog");
    CCSADlg dialog(*analysis);
    bool shown = false;
    OnNextModal<CCSADlg>([&shown](CCSADlg *open) {
        shown = true;
        ClickedRowIsTheOneEdited(open, open->Editor());
        open->reject();
    });
    dialog.Run();
    EXPECT_TRUE(shown);
}

// A safety function put into the description is one step of its own: one Undo takes back the function
// and leaves what was typed before it.
TEST_F(CSAWindows, UndoAfterASafetyFunctionTakesBackOnlyTheFunction)
{
    CDynamicChecklist &checklist = GetActiveChecklist();
    checklist.AddItem(ChecklistLists::SAFETY_FUNCTIONS, u"Guarding"_s, false);
    checklist.AddSubItem(ChecklistLists::SAFETY_FUNCTIONS, u"Guarding"_s, u"Interlocked door"_s, false);
    const int type = int(CSafetyFunctionEdits(checklist).GetTypes().indexOf(u"Guarding"_s)) + 1;
    ASSERT_TRUE(type >= 1 && type <= 9);
    sheet.setCurrentIndex(2);
    QTest::mouseClick(Control<QPushButton>(CCSAForm::IDC_CREATE), Qt::LeftButton);
    CCSAInfo *record = CsaPage().Editor().GetCurrent();
    ASSERT_NE(record, nullptr);
    auto *description = Control<QLineEdit>(CCSAForm::IDC_DESCRIPTION);
    description->setFocus();
    QTest::keyClicks(description, u"Stops the press"_s);

    ChooseFromMenu({Qt::Key(Qt::Key_0 + type), Qt::Key_1});
    QTest::mouseClick(Control<QPushButton>(CCSAForm::IDC_SAFETY_FUNCTIONS), Qt::LeftButton);
    EXPECT_EQ(description->text(), u"Stops the press, Interlocked door"_s);
    EXPECT_EQ(record->m_description, u"Stops the press, Interlocked door"_s);

    description->setFocus();
    QTest::keyClick(description, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(description->text(), u"Stops the press"_s);
    EXPECT_EQ(record->m_description, u"Stops the press"_s);
    QTest::keyClick(description, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(description->text(), u"Stops the press, Interlocked door"_s);
}

// Emptied with Ctrl+A and Backspace, the description takes a safety function as a step of its own: one
// Undo leaves the field empty, and the next brings back the text deleted before.
TEST_F(CSAWindows, UndoAfterASafetyFunctionInAnEmptiedDescriptionLeavesItEmpty)
{
    CDynamicChecklist &checklist = GetActiveChecklist();
    checklist.AddItem(ChecklistLists::SAFETY_FUNCTIONS, u"Stopping"_s, false);
    checklist.AddSubItem(ChecklistLists::SAFETY_FUNCTIONS, u"Stopping"_s, u"Emergency stop"_s, false);
    const int type = int(CSafetyFunctionEdits(checklist).GetTypes().indexOf(u"Stopping"_s)) + 1;
    ASSERT_TRUE(type >= 1 && type <= 9);
    sheet.setCurrentIndex(2);
    QTest::mouseClick(Control<QPushButton>(CCSAForm::IDC_CREATE), Qt::LeftButton);
    CCSAInfo *record = CsaPage().Editor().GetCurrent();
    ASSERT_NE(record, nullptr);
    auto *description = Control<QLineEdit>(CCSAForm::IDC_DESCRIPTION);
    description->setFocus();
    QTest::keyClicks(description, u"Old text"_s);

    // The keys reach the page's mnemonics only in the active window.
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    Control<CEmptyTextListCtrl>(CCSAForm::IDC_LIST)->setFocus();
    QTest::keyClick(&CsaPage(), Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(description->hasFocus());
    QTest::keyClick(description, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(description, Qt::Key_Backspace);
    ASSERT_TRUE(record->m_description.isEmpty());
    ChooseFromMenu({Qt::Key(Qt::Key_0 + type), Qt::Key_1});
    // A mnemonic clicks its button a moment later.
    QTest::keyClick(&CsaPage(), Qt::Key_I, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([description] { return !description->text().isEmpty(); }, 2000));
    EXPECT_EQ(description->text(), u"Emergency stop"_s);
    EXPECT_EQ(record->m_description, u"Emergency stop"_s);

    description->setFocus();
    QTest::keyClick(description, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(description->text(), QString());
    EXPECT_EQ(record->m_description, QString());
    // The deletion is a step of its own still.
    QTest::keyClick(description, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(record->m_description, u"Old text"_s);
}

// Two control systems of one name: going to another page and back keeps the one the user chose, and
// what is typed then goes to it.
TEST_F(CSAWindows, TheListComesBackToTheControlSystemItShowedByIdentity)
{
    sheet.setCurrentIndex(2);
    auto *create = Control<QPushButton>(CCSAForm::IDC_CREATE);
    auto *name = Control<QLineEdit>(CCSAForm::IDC_NAME);
    auto *list = Control<CEmptyTextListCtrl>(CCSAForm::IDC_LIST);
    QTest::mouseClick(create, Qt::LeftButton);
    CCSAInfo *lightCurtain = CsaPage().Editor().GetCurrent();
    QTest::keyClicks(name, u"Light curtain B"_s);
    QTest::mouseClick(create, Qt::LeftButton);
    CCSAInfo *twoHand = CsaPage().Editor().GetCurrent();
    QTest::keyClicks(name, u"Two-hand control"_s);
    ASSERT_TRUE(lightCurtain && twoHand && lightCurtain != twoHand);
    name->selectAll();
    QTest::keyClicks(name, u"light curtain b"_s);
    ClickRow(list, RowOf(list, twoHand));
    ASSERT_EQ(CsaPage().Editor().GetCurrent(), twoHand);

    QTest::keyClick(list, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(sheet.currentIndex(), 1);
    QTest::keyClick(sheet.GetSheetPage(1), Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(sheet.currentIndex(), 2);
    EXPECT_EQ(CsaPage().Editor().GetCurrent(), twoHand);
    EXPECT_EQ(list->GetNextSelectedItem(), RowOf(list, twoHand));
    auto *description = Control<QLineEdit>(CCSAForm::IDC_DESCRIPTION);
    description->setFocus();
    QTest::keyClicks(description, u"Both hands"_s);
    EXPECT_EQ(twoHand->m_description, u"Both hands"_s);
    EXPECT_TRUE(lightCurtain->m_description.isEmpty());
}

// A text changed in the record by another window that sent no notice: the field shows it as soon as the
// user clicks into it, and what is typed then is added to it, not to the text shown before.
TEST_F(CSAWindows, AFieldNeverWritesBackATextItShowedBeforeAnotherWindowChangedIt)
{
    sheet.setCurrentIndex(2);
    QTest::mouseClick(Control<QPushButton>(CCSAForm::IDC_CREATE), Qt::LeftButton);
    CCSAInfo *record = CsaPage().Editor().GetCurrent();
    ASSERT_NE(record, nullptr);
    auto *description = Control<QLineEdit>(CCSAForm::IDC_DESCRIPTION);
    description->setFocus();
    QTest::keyClicks(description, u"LC desc"_s);
    QTest::mouseClick(Control<QPushButton>(CCSAForm::IDC_NEXT), Qt::LeftButton);
    auto *comments = Control<QLineEdit>(CCSAForm::IDC_COMMENTS);
    comments->setFocus();
    QTest::keyClicks(comments, u"Note"_s);

    record->m_comments = u"Note from elsewhere"_s;
    QTest::keyClicks(comments, u"!"_s);
    EXPECT_EQ(record->m_comments, u"Note from elsewhere!"_s);
    EXPECT_EQ(comments->text(), u"Note from elsewhere!"_s);

    record->m_description = u"LC desc DIALOG"_s;
    QTest::mouseClick(Control<QPushButton>(CCSAForm::IDC_BACK), Qt::LeftButton);
    QTest::mouseClick(description, Qt::LeftButton, {}, QPoint(description->width() - 4, description->height() / 2));
    QTest::keyClicks(description, u"X"_s);
    EXPECT_EQ(record->m_description, u"LC desc DIALOGX"_s);
    auto *list = Control<CEmptyTextListCtrl>(CCSAForm::IDC_LIST);
    EXPECT_EQ(list->GetItemText(RowOf(list, record), 1), u"LC desc DIALOGX"_s);
}

// Results Achieved and Source from a file of a system of another language hold letters this code page
// lacks: added to here, they keep them (the file stores them whole), and only a typed letter the code
// page lacks is refused and told beside the field.
TEST_F(CSAWindows, ResultsAndSourceKeepTheirForeignLettersAndRefuseTypedOnes)
{
    sheet.setCurrentIndex(2);
    QTest::mouseClick(Control<QPushButton>(CCSAForm::IDC_CREATE), Qt::LeftButton);
    CCSAInfo *record = CsaPage().Editor().GetCurrent();
    ASSERT_NE(record, nullptr);
    const struct
    {
        int control;
        QString CCSAInfo::*field;
        QString text;
    } fields[] = {
        {CCSAForm::IDC_RESULTS_ACHIEVED, &CCSAInfo::m_resultsAchieved, u"Osiągnięto PL d"_s},
        {CCSAForm::IDC_SOURCE, &CCSAInfo::m_source, u"Źródło: norma"_s},
    };
    for (const auto &f : fields)
        record->*f.field = f.text;
    QTest::mouseClick(Control<QPushButton>(CCSAForm::IDC_NEXT), Qt::LeftButton);
    CBalloonWatch balloons;
    for (const auto &f : fields) {
        SCOPED_TRACE(f.text.toStdString());
        auto *edit = Control<QLineEdit>(f.control);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_End);
        EXPECT_EQ(edit->text(), f.text);
        const int told = balloons.Shown();
        TypeText(edit, u"ż1"_s);
        EXPECT_EQ(record->*f.field, f.text + u"1"_s);
        EXPECT_EQ(edit->text(), f.text + u"1"_s);
        EXPECT_EQ(balloons.Shown(), told + 1);
        EXPECT_TRUE(balloons.Text().contains(u"ż"_s)) << balloons.Text().toStdString();
    }
}

// The page at the sheet's size and the dialog at its own show every choice and result whole, for
// every method, with the sample's longest names.
TEST_F(CSAWindows, EveryChoiceAndResultReadsWhole)
{
    analysis->GetControlSystems().AddNew(nullptr)->SetName(u"Pressure switch on the clamp"_s);
    sheet.setCurrentIndex(2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    auto *methods = Control<QComboBox>(CCSAForm::IDC_METHOD);
    for (int k = 0; k < methods->count(); ++k) {
        SCOPED_TRACE(methods->itemText(k).toStdString());
        ChooseWithKeys(methods, k);
        ASSERT_EQ(CsaPage().Editor().GetMethodType(), methods->itemData(k).toInt());
        ExpectTextsFit(&CsaPage());
    }

    const int offered[] = {0, 1, 2, 6, 5};
    for (const int type : offered) {
        SCOPED_TRACE(type);
        analysis->SetControlSystemMethod(type);
        CCSADlg dialog(*analysis);
        bool shown = false;
        OnNextModal<CCSADlg>([&shown](CCSADlg *open) {
            shown = true;
            ExpectTextsFit(open);
            open->reject();
        });
        dialog.Run();
        EXPECT_TRUE(shown);
    }
}

// The Tools dialog: a member checked into a group reaches the group's hazards when it closes, even
// by Escape; a link closes it and names the group.
TEST_F(CSAWindows, DialogKeepsMembershipAndItsLinkNamesTheGroup)
{
    CCSAInfo *system = analysis->GetControlSystems().AddNew(nullptr);
    CCSASetInfo *group = analysis->GetControlSystemGroups().AddNamed(u"Guards"_s);
    CHazardInfo *hazard = page.Core().GetRowRecord(1)->hazard;
    hazard->m_controlSystems.RemoveAll();
    hazard->m_assignedCSAId = group->GetId();
    hazard->m_assignedGroupName = group->GetName();

    {
        CCSADlg dialog(*analysis);
        OnNextModal<CCSADlg>([&](CCSADlg *shown) {
            auto *list = FindControl<CEmptyTextListCtrl>(shown, CCSAForm::IDC_LIST);
            ASSERT_NE(list, nullptr);
            int row = 0;
            while (row < list->GetItemCount() && reinterpret_cast<CCSAInfo *>(list->GetItemData(row)) != system)
                ++row;
            ASSERT_LT(row, list->GetItemCount());
            // The group is current: its members are checked.
            EXPECT_EQ(list->GetCheck(row), CHECK_UNCHECKED);
            list->SetCheck(row, CHECK_CHECKED);
            Q_EMIT list->CheckToggled(CCSAForm::IDC_LIST);
            QTest::keyClick(shown, Qt::Key_Escape);
        });
        dialog.Run(u"Guards"_s, true);
        EXPECT_EQ(dialog.GetShowHazardsId(), 0);
    }
    EXPECT_EQ(group->GetMembers().GetSize(), 1);
    ASSERT_EQ(hazard->m_controlSystems.GetSize(), 1);
    EXPECT_EQ(hazard->m_controlSystems.GetAt(0)->GetId(), system->GetId());

    CCSADlg dialog(*analysis);
    OnNextModal<CCSADlg>([](CCSADlg *shown) {
        QWidget *link = FindControl<QWidget>(shown, CCSAForm::IDC_GROUP_LINK);
        ASSERT_NE(link, nullptr);
        ASSERT_TRUE(link->isVisible());
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, link->height() / 2));
    });
    dialog.Run(u"Guards"_s, true);
    EXPECT_EQ(dialog.GetShowHazardsId(), group->GetId());
    // The dialog offers the methods before IEC 62061.
    EXPECT_EQ(FindControl<QComboBox>(&dialog, CCSAForm::IDC_METHOD)->count(), 5);
}

namespace {

// The check dialog as a user who corrects the test's misspellings, remembering the field on view each
// time it is asked; or who cancels at the first text.
class CCSASpellingDialogs final : public ISpellingDialogs
{
public:
    explicit CCSASpellingDialogs(CCSAPropertyPage &page)
        : m_page(page)
    {
    }
    int CheckText(QWidget *, CSpellingManager &, QString &text) override
    {
        checked << text;
        const QWidget *focus = QApplication::focusWidget();
        shownField << (focus ? focus->property("id").toInt() : 0);
        shownTab << m_page.Form().GetCurrentTab();
        if (cancel)
            return SPELL_CANCELLED;
        text.replace(u"Guardd"_s, u"Guard"_s).replace(u"intrlock"_s, u"interlock"_s);
        return SPELL_OK;
    }
    short EditUserDictionaries(QWidget *, CSpellingManager &) override { return 0; }
    bool EditOptions(QWidget *, CSpellingManager &) override { return false; }

    QStringList checked;
    QList<int> shownField, shownTab;
    bool cancel = false;

private:
    CCSAPropertyPage &m_page;
};

} // namespace

// The page takes its part in the spelling check: every control system's six texts, each misspelt one
// shown in its field on its tab and written back corrected; then the check goes on round the pages.
TEST_F(CSAWindows, SpellingChecksEveryControlSystemsTextsAndGoesOnRoundThePages)
{
    sheet.setCurrentIndex(2);
    QTest::mouseClick(Control<QPushButton>(CCSAForm::IDC_CREATE), Qt::LeftButton);
    CCSAInfo *guard = CsaPage().Editor().GetCurrent();
    ASSERT_NE(guard, nullptr);
    guard->SetName(u"Guardd door"_s);
    guard->m_source = u"Door intrlock switch"_s;
    QTest::mouseClick(Control<QPushButton>(CCSAForm::IDC_CREATE), Qt::LeftButton);
    CCSAInfo *stop = CsaPage().Editor().GetCurrent();
    ASSERT_NE(stop, guard);
    // Words of the test dictionary: nothing to ask about.
    stop->SetName(u"the platen bed"_s);
    stop->m_comments = u"the quick brown fox"_s;
    CsaPage().Form().Refresh(stop->GetName());

    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "corrected");
        CSpellingTestSession session;
        session.MakeManager().Initialize();
        CCSASpellingDialogs dialogs(CsaPage());
        dialogs.cancel = cancel;
        ISpellingDialogs *previous = InstallSpellingDialogs(&dialogs);

        ASSERT_TRUE(CsaPage().OnCommand(CCSAPropertyPage::ID_SPELLING));
        if (cancel) {
            EXPECT_EQ(dialogs.checked, QStringList{u"Guardd door"_s});
            EXPECT_EQ(guard->GetName(), u"Guardd door"_s);
        } else {
            ASSERT_GE(dialogs.checked.size(), 2);
            EXPECT_EQ(dialogs.checked.mid(0, 2), (QStringList{u"Guardd door"_s, u"Door intrlock switch"_s}));
            EXPECT_EQ(dialogs.shownField.mid(0, 2), (QList<int>{CCSAForm::IDC_NAME, CCSAForm::IDC_SOURCE}));
            EXPECT_EQ(dialogs.shownTab.mid(0, 2), (QList<int>{CCSAForm::GENERAL_TAB, CCSAForm::ASSESSMENT_TAB}));
            EXPECT_EQ(guard->GetName(), u"Guard door"_s);
            EXPECT_EQ(guard->m_source, u"Door interlock switch"_s);
            EXPECT_EQ(Control<QLineEdit>(CCSAForm::IDC_SOURCE)->text(), u"Door interlock switch"_s);
            // The check goes on over the other pages (the sample's texts there have words the test
            // dictionary lacks) and ends with its message.
            EXPECT_TRUE(QTest::qWaitFor([&session] { return !session.Prompt().GetShown().isEmpty(); }, 10000));
            EXPECT_GT(dialogs.checked.size(), 2);
        }
        InstallSpellingDialogs(previous);
    }
}

// What the page changes reaches the hazards that refer to it in what is saved while the page is still
// shown: a renamed control system, a renamed group and a deleted member of a group.
TEST_F(CSAWindows, ASaveWhileThePageIsShownHoldsTheHazardsUpToDateCopies)
{
    CCSAInfo *pump = analysis->GetControlSystems().AddNew(nullptr);
    CCSAInfo *guard = analysis->GetControlSystems().AddNew(nullptr);
    CCSAInfo *curtain = analysis->GetControlSystems().AddNew(nullptr);
    CCSASetInfo *group = analysis->GetControlSystemGroups().AddNamed(u"Guards"_s);
    group->GetMembers().Add(quint32(guard->GetId()));
    group->GetMembers().Add(quint32(curtain->GetId()));
    CHazardInfo *direct = page.Core().GetRowRecord(1)->hazard;
    CHazardInfo *grouped = page.Core().GetRowRecord(2)->hazard;
    ASSERT_TRUE(direct && grouped && direct != grouped);
    direct->m_controlSystems.RemoveAll();
    direct->m_assignedCSAId = 0;
    direct->m_assignedGroupName.clear();
    direct->m_controlSystems.AddCopy(*pump, false);
    grouped->m_controlSystems.RemoveAll();
    grouped->m_assignedCSAId = group->GetId();
    grouped->m_assignedGroupName = group->GetName();
    grouped->m_controlSystems.AddCopy(*guard, false);
    grouped->m_controlSystems.AddCopy(*curtain, false);
    const qint32 pumpId = pump->GetId(), guardId = guard->GetId(), curtainId = curtain->GetId();

    sheet.setCurrentIndex(2);
    auto *list = Control<CEmptyTextListCtrl>(CCSAForm::IDC_LIST);
    auto *name = Control<QLineEdit>(CCSAForm::IDC_NAME);
    ASSERT_TRUE(list && name);
    ClickRow(list, RowOf(list, pump));
    ASSERT_EQ(CsaPage().Editor().GetCurrent(), pump);
    name->selectAll();
    QTest::keyClicks(name, u"Pump stop"_s);
    ClickRow(list, RowOf(list, guard));
    ASSERT_EQ(CsaPage().Editor().GetCurrent(), guard);
    prompt->QueueAnswer(PromptButtons::IDYES);
    QTest::mouseClick(Control<QPushButton>(CCSAForm::IDC_DELETE), Qt::LeftButton);
    ASSERT_EQ(analysis->GetControlSystems().FindById(guardId), nullptr);
    ChooseWithKeys(Control<QComboBox>(CCSAForm::IDC_GROUP), 1);
    ASSERT_EQ(CsaPage().Editor().GetCurrentGroup(), group);
    OnNextModal<CCSASetPropertiesDlg>([](CCSASetPropertiesDlg *shown) {
        auto *edit = FindControl<QLineEdit>(shown, CCSASetPropertiesDlg::IDC_NAME);
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, u"Door guards"_s);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QTest::mouseClick(Control<QPushButton>(CCSAForm::IDC_RENAME_GROUP), Qt::LeftButton);
    ASSERT_EQ(group->GetName(), u"Door guards"_s);
    ASSERT_EQ(sheet.currentIndex(), 2);

    const QString path = folder.filePath(u"saved.qlx"_s);
    ASSERT_TRUE(doc.DoSave(path, true));
    CQuillestraDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    QStringList directNames, groupNames;
    QList<qint32> groupedIds;
    const qint32 groupId = group->GetId();
    ForEachHazard(*reopened.GetAnalysisInfo(), [&](CHazardInfo &h) {
        if (h.m_assignedCSAId == 0 && h.m_controlSystems.GetSize() == 1
            && h.m_controlSystems.GetAt(0)->GetId() == pumpId)
            directNames << h.m_controlSystems.GetAt(0)->GetName();
        if (h.m_assignedCSAId == groupId) {
            groupNames << h.m_assignedGroupName;
            for (const auto &copy : h.m_controlSystems.Records())
                groupedIds << copy->GetId();
        }
    });
    EXPECT_EQ(directNames, QStringList{u"Pump stop"_s});
    EXPECT_EQ(groupNames, QStringList{u"Door guards"_s});
    EXPECT_EQ(groupedIds, QList<qint32>{curtainId});
}

#include "assessment/AssessmentPage.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "app/RecordClasses.h"
#include "assessment/AssessChoiceLists.h"
#include "assessment/AssessColumnRegistry.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/PhotoSetInfo.h"
#include "core/records/PhotoSetList.h"
#include "core/records/QVChildArray.h"
#include "core/records/RiskModelBase.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/ActiveChecklist.h"
#include "platform/grid/GridCellRules.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"
#include "reports/ReportContext.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"
#include "workspace/QuillestraPropertySheet.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class AssessmentPage : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(GetRecordClasses().empty());
        ASSERT_TRUE(doc.OnOpenDocument(QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx")));
        // As the program's open does: the first store after a load settles what the load converted.
        doc.ComputeChecksum();
    }

    // The sheet as the main window makes it, page 1 over the test's analysis and shown.
    CAssessmentPage &ShowPage()
    {
        page.ResetView(&doc);
        sheet.resize(1100, 560);
        sheet.setCurrentIndex(1);
        sheet.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        return page;
    }

    CScopedSettingsStore settings;
    CScopedScriptedPrompt prompt;
    CQuillestraDoc doc;
    CQuillestraPropertySheet sheet{GetActiveChecklist(), nullptr, &MakeAssessmentSheetPage};
    CAssessmentPage &page = *static_cast<CAssessmentPage *>(sheet.GetSheetPage(1));
};

} // namespace

TEST_F(AssessmentPage, FillsOnceUntilTheAnalysisChanges)
{
    ASSERT_EQ(page.property("id").toInt(), CAssessmentPage::IDD);
    QAbstractItemModelTester gridTester(
        &page.GridView().Model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    auto *guide = FindControl<CGridView>(&page, CAssessmentPage::IDC_GUIDE_GRID);
    ASSERT_NE(guide, nullptr);
    QAbstractItemModelTester guideTester(&guide->Model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    ASSERT_EQ(FindControl<CGridView>(&page, CAssessmentPage::IDC_ASSESSMENT_GRID), &page.GridView());

    page.ResetView(&doc);
    EXPECT_TRUE(page.RefreshGrid(false, false));
    CGridCore &grid = page.GridView().Grid();
    ASSERT_GT(grid.GetRowCount(), 0);
    const int hazardCol = page.Core().FindColumn(AssessColumn::HAZARD);
    EXPECT_EQ(guide->Grid().GetValue(2, hazardCol), grid.GetValue(1, hazardCol));

    // Activating again without a change fills nothing.
    grid.SetReadOnlyProtection(false);
    grid.SetValueRange(SGridRange::Cell(1, hazardCol), u"marker"_s);
    grid.SetReadOnlyProtection(true);
    EXPECT_FALSE(page.RefreshGrid(false, false));
    sheet.setCurrentIndex(1);
    sheet.setCurrentIndex(0);
    sheet.setCurrentIndex(1);
    EXPECT_EQ(sheet.GetCurrentPageIndex(), 1);
    EXPECT_EQ(grid.GetValue(1, hazardCol), u"marker"_s);

    // A change of the analysis does, and the current row stays where it was.
    ASSERT_TRUE(grid.SetCurrentCell(2, page.Core().FindColumn(AssessColumn::COMMENTS)));
    page.Core().GetRowRecord(1)->hazard->m_comments = u"Checked weekly"_s;
    EXPECT_TRUE(page.RefreshGrid(false, false));
    EXPECT_EQ(grid.GetValue(1, page.Core().FindColumn(AssessColumn::COMMENTS)), u"Checked weekly"_s);
    EXPECT_EQ(
        page.Core().GetCurrentCell(), (CAssessmentGrid::SCell{2, page.Core().FindColumn(AssessColumn::COMMENTS)}));
}

// Closing the analysis (the main window tells the sheet it has none) empties the grid at once, shown
// or not: its rows pointed at the freed records, and its cells held the analysis's texts, which the
// grid shares with the records, for as long as the program ran.
TEST_F(AssessmentPage, LetsGoOfTheRowsAndTextsOfAClosedAnalysis)
{
    ShowPage();
    CGridCore &grid = page.GridView().Grid();
    ASSERT_GT(grid.GetRowCount(), 0);
    const int hazardCol = page.Core().FindColumn(AssessColumn::HAZARD);
    const QString hazard = grid.GetValue(1, hazardCol);
    ASSERT_FALSE(hazard.isEmpty());
    sheet.setCurrentIndex(0);

    ASSERT_TRUE(doc.OnNewDocument());
    sheet.OnDocumentChanged(nullptr);
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(page.Core().GetRowRecord(1), nullptr);
    EXPECT_TRUE(hazard.isDetached()); // no cell holds it any more

    // The next analysis fills the page as a first one does.
    ASSERT_TRUE(doc.OnOpenDocument(QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx")));
    doc.ComputeChecksum();
    sheet.OnDocumentChanged(&doc);
    sheet.setCurrentIndex(1);
    EXPECT_EQ(grid.GetValue(1, hazardCol), hazard);
}

TEST_F(AssessmentPage, EditsInTheCellControlsReachTheHazardAtOnce)
{
    ShowPage();
    CGridView &view = page.GridView();
    CHazardInfo *hazard = page.Core().GetRowRecord(1)->hazard;
    ASSERT_NE(hazard, nullptr);
    auto activate = [&view, this](int columnId) {
        const QModelIndex index = view.Model().IndexOfCell(1, page.Core().FindColumn(columnId));
        view.scrollTo(index);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
        return view.Delegate().GetActiveEditor();
    };

    auto *combo = qobject_cast<QComboBox *>(activate(AssessColumn::INITIAL_FACTOR_1 + 1));
    ASSERT_NE(combo, nullptr);
    const int position = combo->currentIndex() == 0 ? 1 : 0;
    // As a choice in the open list does.
    combo->setCurrentIndex(position);
    Q_EMIT combo->activated(position);
    const CRiskModelBase *model = doc.GetRiskModel();
    EXPECT_EQ(hazard->m_initialLevels[1], model->GetLevelIndex(1, 2, position));
    const int level = ComputeRisk(model, 1, hazard->m_initialLevels).level;
    ASSERT_GE(level, 0);
    QString expected = QString::number(model->GetLevelIndex(1, 0, level));
    if (page.Core().IsRiskLevelReadOnly(1))
        model->GetInfo(8, 1, 0, level, &expected);
    EXPECT_EQ(page.Core().GetCellText(1, AssessColumn::INITIAL_RISK_LEVEL), expected);
    QTest::keyClick(combo, Qt::Key_Escape);

    auto *edit = qobject_cast<QLineEdit *>(activate(AssessColumn::COMMENTS));
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, u"ok"_s);
    EXPECT_EQ(hazard->m_comments, edit->text());
    EXPECT_TRUE(hazard->m_comments.endsWith(u"ok"_s));
    QTest::keyClick(edit, Qt::Key_Return);
}

TEST_F(AssessmentPage, ScoresAndEditsFromTheKeyboard)
{
    ShowPage();
    CGridView &view = page.GridView();
    CGridCore &grid = view.Grid();
    const CRiskModelBase *model = doc.GetRiskModel();
    CHazardInfo *hazard = page.Core().GetRowRecord(1)->hazard;
    ASSERT_NE(hazard, nullptr);
    const int factorCol = page.Core().FindColumn(AssessColumn::INITIAL_FACTOR_1);
    ASSERT_GT(factorCol, 0);
    ASSERT_TRUE(grid.SetCurrentCell(1, factorCol));
    view.setFocus();

    // Alt+Down opens the list; a choice in it writes the hazard at once, Enter stores the cell.
    QTest::keyClick(&view, Qt::Key_Down, Qt::AltModifier);
    auto *combo = qobject_cast<QComboBox *>(view.Delegate().GetActiveEditor());
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([combo] { return combo->view()->isVisible(); }));
    const int choice = combo->currentIndex() == 0 ? 1 : 0;
    combo->view()->setCurrentIndex(combo->model()->index(choice, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_EQ(hazard->m_initialLevels[0], model->GetLevelIndex(1, 1, choice));
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_FALSE(grid.IsInUserEdit());
    EXPECT_EQ(grid.GetValue(1, factorCol), QString::number(choice));

    // Tab moves on to the next column.
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Tab);
    int row = 0;
    int col = 0;
    grid.GetCurrentCell(&row, &col);
    EXPECT_EQ(row, 1);
    EXPECT_GT(col, factorCol);

    // Typing replaces a text cell's text and reaches the hazard; Escape takes it all back.
    const int commentsCol = page.Core().FindColumn(AssessColumn::COMMENTS);
    const QString comments = hazard->m_comments;
    ASSERT_TRUE(grid.SetCurrentCell(1, commentsCol));
    view.setFocus();
    QTest::keyClicks(&view, u"x"_s);
    auto *edit = qobject_cast<QLineEdit *>(view.Delegate().GetActiveEditor());
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, u"y"_s);
    EXPECT_EQ(edit->text(), u"xy"_s);
    EXPECT_EQ(hazard->m_comments, u"xy"_s);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(hazard->m_comments, comments);
    EXPECT_EQ(grid.GetValue(1, commentsCol), comments);

    // F2 opens it with its text; Enter stores the change.
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_F2);
    edit = qobject_cast<QLineEdit *>(view.Delegate().GetActiveEditor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), comments);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, u"!"_s);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(hazard->m_comments, comments + u"!"_s);
    EXPECT_EQ(grid.GetValue(1, commentsCol), comments + u"!"_s);
}

TEST_F(AssessmentPage, LocatesTheItemTheSheetAsksFor)
{
    ShowPage();
    CGridCore &grid = page.GridView().Grid();
    const int last = grid.GetRowCount();
    ASSERT_GT(last, 1);
    CHazardInfo *hazard = page.Core().GetRowRecord(last)->hazard;
    ASSERT_NE(hazard, nullptr);
    CQVInfo *task = hazard->GetParent();
    ASSERT_NE(task, nullptr);
    const int first = page.Core().FindRowOfItem(*task);
    ASSERT_GT(first, 1);
    sheet.setCurrentIndex(0);
    sheet.LocateInAssessment(task);
    EXPECT_EQ(sheet.currentIndex(), 1);
    int row = 0;
    int col = 0;
    grid.GetCurrentCell(&row, &col);
    EXPECT_EQ(row, first);
}

TEST_F(AssessmentPage, RowsFollowTheOrderTheWorkspaceRecorded)
{
    ShowPage();
    CHazardInfo *first = page.Core().GetRowRecord(1)->hazard;
    ASSERT_NE(first, nullptr);
    CQVChildArray &children = first->GetParent()->GetChildren();
    const int count = children.GetSize();
    ASSERT_GT(count, 1);
    // The tree shows the children in reverse: the page, activated again, shows them so too.
    for (int p = 0; p < count; ++p)
        children.SetIndexMap(p, count - 1 - p);
    CQVInfo *shownFirst = children.GetAt(0);
    ASSERT_NE(shownFirst, first);
    sheet.setCurrentIndex(0);
    sheet.setCurrentIndex(1);
    EXPECT_EQ(page.Core().GetRowRecord(1)->hazard, shownFirst);
}

// The filter and the panes under the grid come later: the page says so, keeps a criterion it is
// given and hides no row for it.
TEST_F(AssessmentPage, StatesWhatIsStillToComeAndHidesNoRow)
{
    CAssessmentPage &shown = ShowPage();
    auto *filter = FindControl<QToolButton>(&shown, CAssessmentPage::IDC_FILTER_MENU);
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(filter->isVisible());
    EXPECT_FALSE(filter->isEnabled());
    EXPECT_TRUE(filter->toolTip().startsWith(u"Filter The Assessment Grid"_s));
    EXPECT_TRUE(filter->toolTip().contains(u"later version"_s));
    auto *zoom = FindControl<QToolButton>(&shown, CAssessmentPage::IDC_ZOOM_MENU);
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->isEnabled());
    EXPECT_EQ(zoom->toolTip(), u"Zoom The Assessment Grid"_s);
    // The details area shows the pane of the current cell's column instead of a stand-in text.
    auto *area = FindControl<QWidget>(&shown, CAssessmentPage::IDC_DETAILS_AREA);
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isVisible());
    for (const QLabel *label : shown.findChildren<QLabel *>())
        EXPECT_FALSE(label->text().contains(u"details panes"_s));

    CGridCore &grid = shown.GridView().Grid();
    const int rows = grid.GetRowCount();
    ASSERT_GT(rows, 1);
    shown.SetFilterCriterion(int(GridFilterKind::CATEGORY), u"Mechanical"_s);
    EXPECT_EQ(shown.GetFilterCriteria().GetText(GridFilterKind::CATEGORY), u"Mechanical"_s);
    EXPECT_EQ(grid.GetRowCount(), rows);
    for (int row = 1; row <= rows; ++row)
        EXPECT_FALSE(grid.IsRowHidden(row)) << row;
}

// The photo dialogs and the control-system assessment come later: the lists' actions are entries no
// click or key can choose, so the hazard keeps its photo set; an existing set is chosen as ever.
TEST_F(AssessmentPage, ListActionsAreDisabledEntriesAndTheSetStays)
{
    for (const auto &[name, id] : {std::pair{u"Guards"_s, 1}, std::pair{u"Panel"_s, 2}}) {
        auto set = std::make_unique<CPhotoSetInfo>();
        set->SetName(name);
        set->SetId(id);
        doc.GetAnalysisInfo()->GetPhotoSets().Append(std::move(set));
    }
    ShowPage();
    CGridView &view = page.GridView();
    CHazardInfo *hazard = page.Core().GetRowRecord(1)->hazard;
    ASSERT_NE(hazard, nullptr);
    const QModelIndex index = view.Model().IndexOfCell(1, page.Core().FindColumn(AssessColumn::PHOTOS));
    view.scrollTo(index);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
    auto *combo = qobject_cast<QComboBox *>(view.Delegate().GetActiveEditor());
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), CAssessChoiceLists::PHOTO_ACTIONS + 2);
    for (int k = 0; k < combo->count(); ++k)
        EXPECT_EQ(combo->model()->flags(combo->model()->index(k, 0)).testFlag(Qt::ItemIsEnabled),
            k >= CAssessChoiceLists::PHOTO_ACTIONS)
            << k;

    // The first set ("Guards"), then up: no action is reached and the set stays.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    EXPECT_EQ(hazard->m_photos.GetName(), u"Guards"_s);
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->currentIndex(), CAssessChoiceLists::PHOTO_ACTIONS);
    EXPECT_EQ(hazard->m_photos.GetId(), 1);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(hazard->m_photos.GetName(), u"Panel"_s);
    QTest::keyClick(combo, Qt::Key_Escape);

    // So is the Control System list's action.
    const QModelIndex systems = view.Model().IndexOfCell(1, page.Core().FindColumn(AssessColumn::CONTROL_SYSTEM));
    view.scrollTo(systems);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(systems).center());
    combo = qobject_cast<QComboBox *>(view.Delegate().GetActiveEditor());
    ASSERT_NE(combo, nullptr);
    ASSERT_GT(combo->count(), CAssessChoiceLists::CONTROL_SYSTEM_ACTIONS);
    for (int k = 0; k < combo->count(); ++k)
        EXPECT_EQ(combo->model()->flags(combo->model()->index(k, 0)).testFlag(Qt::ItemIsEnabled),
            k >= CAssessChoiceLists::CONTROL_SYSTEM_ACTIONS)
            << k;
}

// Ctrl+C and Ctrl+V between hazards: a list cell's text goes over, so the other hazard gets the same
// status or level, and a copied column pastes as the block it was.
TEST_F(AssessmentPage, CopiedListCellsPasteTheirShownTextOnAnotherHazard)
{
    ShowPage();
    CGridView &view = page.GridView();
    CGridCore &grid = view.Grid();
    CHazardInfo *first = page.Core().GetRowRecord(1)->hazard;
    CHazardInfo *second = page.Core().GetRowRecord(2)->hazard;
    ASSERT_TRUE(first && second);
    const int statusCol = page.Core().FindColumn(AssessColumn::STATUS);
    const int factorCol = page.Core().FindColumn(AssessColumn::INITIAL_FACTOR_1);
    ASSERT_TRUE(page.Core().SetCellValue(AssessSource::PANE, AssessField::STATUS, CHazardInfo::STATUS_TBD, -1, 1));
    ASSERT_TRUE(
        page.Core().SetCellValue(AssessSource::PANE, AssessField::INITIAL_FACTORS, QVariantList{1, 0, -1}, -1, 1));
    ASSERT_TRUE(
        page.Core().SetCellValue(AssessSource::PANE, AssessField::INITIAL_FACTORS, QVariantList{0, 0, -1}, -1, 2));
    auto shown = [&view](int row, int col) { return view.Model().IndexOfCell(row, col).data().toString(); };
    auto copyPaste = [&](int col) {
        ASSERT_TRUE(grid.SetCurrentCell(1, col));
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        ASSERT_TRUE(grid.SetCurrentCell(2, col));
        QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    };

    copyPaste(statusCol);
    EXPECT_EQ(second->m_status, CHazardInfo::STATUS_TBD);
    EXPECT_EQ(shown(2, statusCol), u"TBD"_s);
    copyPaste(factorCol);
    EXPECT_EQ(second->m_initialLevels[0], first->m_initialLevels[0]);
    EXPECT_EQ(shown(2, factorCol), shown(1, factorCol));
    EXPECT_FALSE(shown(2, factorCol).isEmpty());

    // Comments "a" and none, copied as a column over the second and third rows: the block as it was.
    const int commentsCol = page.Core().FindColumn(AssessColumn::COMMENTS);
    ASSERT_EQ(grid.GetRowCount(), 3);
    const QStringList before{u"a"_s, QString(), u"x"_s};
    for (int row = 1; row <= 3; ++row)
        ASSERT_TRUE(page.Core().SetCellValue(AssessSource::PANE, AssessField::COMMENTS, before[row - 1], -1, row));
    grid.SelectRange({1, commentsCol, 2, commentsCol});
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    grid.SelectRange({2, commentsCol, 3, commentsCol});
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    QStringList comments;
    for (int row = 1; row <= 3; ++row)
        comments.append(page.Core().GetRowRecord(row)->hazard->m_comments);
    EXPECT_EQ(comments, (QStringList{u"a"_s, u"a"_s, QString()}));
}

// A date typed into a Date cell reaches the hazard only once it is complete and the edit ends; a text
// that is no date leaves the hazard's date as it was and says which form to use.
TEST_F(AssessmentPage, TypedDatesReachTheHazardOnlyWhenComplete)
{
    ShowPage();
    CGridView &view = page.GridView();
    CGridCore &grid = view.Grid();
    CHazardInfo *hazard = page.Core().GetRowRecord(1)->hazard;
    ASSERT_NE(hazard, nullptr);
    constexpr int kShownDay = 45352;
    ASSERT_TRUE(page.Core().SetCellValue(AssessSource::PANE, AssessField::STATUS, CHazardInfo::STATUS_TBD, -1, 1));
    ASSERT_TRUE(page.Core().SetCellValue(AssessSource::PANE, AssessField::STATUS_DATE, kShownDay, -1, 1));
    const int dateCol = page.Core().FindColumn(AssessColumn::DATE);
    ASSERT_TRUE(grid.IsCellEditable(1, dateCol));
    const QString shown = DateTextOfValue(QString::number(kShownDay));
    EXPECT_EQ(view.Model().IndexOfCell(1, dateCol).data().toString(), shown);
    auto type = [&](const QString &text) {
        ASSERT_TRUE(grid.SetCurrentCell(1, dateCol));
        view.setFocus();
        QTest::keyClicks(&view, text.left(1)); // typing on the cell opens its editor
        auto *edit = qobject_cast<QLineEdit *>(view.Delegate().GetActiveEditor());
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, text.mid(1));
        EXPECT_EQ(hazard->m_statusDate, kShownDay); // nothing while the user types
        QTest::keyClick(edit, Qt::Key_Return);
    };
    prompt->ClearShown();

    type(shown + u"x"_s);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !prompt->GetShown().isEmpty(); }, 1000));
    EXPECT_EQ(hazard->m_statusDate, kShownDay);
    EXPECT_EQ(view.Model().IndexOfCell(1, dateCol).data().toString(), shown);
    ASSERT_EQ(prompt->GetShown().size(), 1);
    EXPECT_TRUE(prompt->GetShown()[0].text.contains(DateFormText())) << prompt->GetShown()[0].text.toStdString();

    const int day = DayNumberOfDate(QDate(2027, 1, 31));
    type(DateTextOfValue(QString::number(day)));
    EXPECT_EQ(hazard->m_statusDate, day);
    EXPECT_EQ(prompt->GetShown().size(), 1);
}

// 300 characters pasted into a Comments cell, which holds 250: the first 250 are kept, and the
// message names the limit, whether the cell's editor was open or not.
TEST_F(AssessmentPage, LongPastesAreCutToTheCellsLimitAndSaySo)
{
    ShowPage();
    CGridView &view = page.GridView();
    CGridCore &grid = view.Grid();
    const int commentsCol = page.Core().FindColumn(AssessColumn::COMMENTS);
    CHazardInfo *first = page.Core().GetRowRecord(1)->hazard;
    CHazardInfo *second = page.Core().GetRowRecord(2)->hazard;
    ASSERT_TRUE(first && second);
    QApplication::clipboard()->setText(QString(300, u'p'));
    prompt->ClearShown();

    ASSERT_TRUE(grid.SetCurrentCell(1, commentsCol));
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(first->m_comments, QString(250, u'p'));
    ASSERT_EQ(prompt->GetShown().size(), 1);
    EXPECT_TRUE(prompt->GetShown()[0].text.contains(u"250"_s)) << prompt->GetShown()[0].text.toStdString();

    ASSERT_TRUE(grid.SetCurrentCell(2, commentsCol));
    QTest::keyClick(&view, Qt::Key_F2);
    auto *edit = qobject_cast<QLineEdit *>(view.Delegate().GetActiveEditor());
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(second->m_comments, QString(250, u'p'));
    EXPECT_TRUE(QTest::qWaitFor([this] { return prompt->GetShown().size() == 2; }, 1000));
    EXPECT_TRUE(prompt->GetShown().last().text.contains(u"250"_s));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(grid.GetValue(2, commentsCol), QString(250, u'p'));
}

TEST_F(AssessmentPage, OpensAtItsFirstColumnWithTheCurrentCellInView)
{
    ShowPage();
    CGridView &view = page.GridView();
    ASSERT_GT(view.Grid().GetRowCount(), 0);
    const QScrollBar *bar = view.horizontalScrollBar();
    EXPECT_TRUE(QTest::qWaitFor([bar] { return bar->value() == bar->minimum(); })) << bar->value();
    ASSERT_GT(bar->maximum(), bar->minimum()); // wider than the page, so where it opens matters
    const CAssessmentGrid::SCell current = page.Core().GetCurrentCell();
    const QRect cell = view.visualRect(view.Model().IndexOfCell(current.row, current.col));
    EXPECT_TRUE(view.viewport()->rect().intersects(cell)) << cell.x() << " " << cell.width();
}

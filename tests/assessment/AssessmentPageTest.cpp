#include "assessment/AssessmentPage.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "app/RecordClasses.h"
#include "assessment/AssessColumnRegistry.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/HazardInfo.h"
#include "core/records/RiskModelBase.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"
#include "reports/ReportContext.h"
#include "tests/support/FindControl.h"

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

    CScopedSettingsStore settings;
    CScopedScriptedPrompt prompt;
    CQuillestraDoc doc;
};

} // namespace

TEST_F(AssessmentPage, FillsOnceUntilTheAnalysisChanges)
{
    CAssessmentPage page;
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
    EXPECT_EQ(grid.GetValue(1, hazardCol), u"marker"_s);

    // A change of the analysis does, and the current row stays where it was.
    ASSERT_TRUE(grid.SetCurrentCell(2, page.Core().FindColumn(AssessColumn::COMMENTS)));
    page.Core().GetRowRecord(1)->hazard->m_comments = u"Checked weekly"_s;
    EXPECT_TRUE(page.RefreshGrid(false, false));
    EXPECT_EQ(grid.GetValue(1, page.Core().FindColumn(AssessColumn::COMMENTS)), u"Checked weekly"_s);
    EXPECT_EQ(
        page.Core().GetCurrentCell(), (CAssessmentGrid::SCell{2, page.Core().FindColumn(AssessColumn::COMMENTS)}));
}

TEST_F(AssessmentPage, EditsInTheCellControlsReachTheHazardAtOnce)
{
    CAssessmentPage page;
    page.resize(1100, 500);
    page.ResetView(&doc);
    page.RefreshGrid(false, false);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    CGridView &view = page.GridView();
    CHazardInfo *hazard = page.Core().GetRowRecord(1)->hazard;
    ASSERT_NE(hazard, nullptr);
    auto activate = [&view, &page](int columnId) {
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

#include "assessment/AssessmentPage.h"

#include <QAbstractItemModelTester>

#include "app/RecordClasses.h"
#include "assessment/AssessColumnRegistry.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/HazardInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"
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

#include <QTest>

#include <gtest/gtest.h>

#include "assessment/AssessColumnRegistry.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/HazardInfo.h"
#include "core/services/ChangeNotification.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"
#include "riskscoring/RiskModel.h"
#include "tests/assessment/AssessmentPageFixture.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int INFO_LEVEL_NAME = 8;

} // namespace

// The analysis's risk scoring system changed in its tab of the analysis information while the grid
// shows: the grid shows the levels under their new names at once, as the rows it scores are read
// with them.
TEST_F(AssessmentPage, TheGridFollowsAChangeOfTheAnalysissRiskScoringSystem)
{
    ShowPage();
    CGridView &view = page.GridView();
    const auto shown = [&view](int row, int col) {
        return view.Model().data(view.Model().IndexOfCell(row, col)).toString();
    };
    const int factorCol = page.Core().FindColumn(AssessColumn::INITIAL_FACTOR_1);
    ASSERT_GT(factorCol, 0);
    int row = 0;
    for (int r = 1; r <= view.Grid().GetRowCount() && row == 0; ++r) {
        const auto *record = page.Core().GetRowRecord(r);
        if (record && record->hazard && record->hazard->m_initialLevels[0] >= 0 && !shown(r, factorCol).isEmpty())
            row = r;
    }
    ASSERT_GT(row, 0) << "the sample scores a hazard";
    const int level = page.Core().GetRowRecord(row)->hazard->m_initialLevels[0];
    auto *system = static_cast<CRiskModel *>(doc.GetRiskModel());
    QString name;
    ASSERT_GT(system->GetInfo(INFO_LEVEL_NAME, 1, 1, level, &name), 0);
    ASSERT_TRUE(shown(row, factorCol).contains(name)) << shown(row, factorCol).toStdString();

    const QString renamed = name + u" (renamed)"_s;
    ASSERT_GT(system->SetInfo(INFO_LEVEL_NAME, 1, level, &renamed, 0), 0);
    BroadcastChange(ChangeKinds::ANALYSIS_INFO);
    EXPECT_TRUE(shown(row, factorCol).contains(renamed)) << shown(row, factorCol).toStdString();
}

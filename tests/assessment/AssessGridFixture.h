#pragma once

#include <QDate>
#include <QString>

#include <memory>

#include "AssessTestSupport.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentGrid.h"
#include "platform/grid/GridCore.h"
#include "riskscoring/RiskModel.h"
#include "tests/reports/ReportTestSupport.h"

#include <gtest/gtest.h>

// Two factors of two levels each; four risk levels, one per map cell, so the risk level may be chosen.
inline const SSystemShape kOneToOneSystem{{2, 2}, 4, 0, QStringLiteral("0, 1, 2, 3"), {}};
// Two factors; three risk levels, one reached by two cells: the risk level is read-only.
inline const SSystemShape kReadOnlyRiskSystem{{2, 2}, 3, 0, QStringLiteral("0, 1, 1, 2"), {}};
inline const SSystemShape kOneFactorSystem{{3}, 3, 0, QStringLiteral("0, 1, 2"), {}};

// An analysis shown in an assessment grid: the test fills the analysis, then Show() builds the
// columns and fills the rows. Today is fixed.
class AssessGridFixture : public testing::Test
{
protected:
    explicit AssessGridFixture(bool process = false)
        : analysis(process)
    {
    }
    ~AssessGridFixture() override { grid.SetListener(nullptr); }

    void Show(const SSystemShape &shape = kOneToOneSystem)
    {
        model = MakeSystem(shape);
        assess = std::make_unique<CAssessmentGrid>(grid, &guide, registry);
        grid.SetListener(assess.get());
        assess->SetAnalysis(analysis.root.get(), model.get());
        assess->SetSettings(settings);
        assess->SetClock([this] { return today; });
        assess->BuildColumns();
        assess->FillRows();
    }

    int Col(int columnId) const { return assess->FindColumn(columnId); }
    QString Cell(int row, int columnId) const { return grid.GetValue(row, Col(columnId)); }
    bool Set(int fieldCode, const QVariant &value, int row, int source = AssessSource::GRID)
    {
        return assess->SetCellValue(source, fieldCode, value, -1, row);
    }
    // A user's edit of one cell in the grid: the value reported, then stored, as one undo step.
    void Edit(int row, int columnId, const QString &stored, const QVariant &reported)
    {
        grid.BeginUserEdit(row, Col(columnId));
        grid.ReportControlChange(row, Col(columnId), reported);
        grid.EndUserEdit(true, stored);
    }

    CReportTestAnalysis analysis;
    SAssessGridSettings settings;
    QDate today{2024, 5, 17};
    std::unique_ptr<CRiskModel> model;
    CAssessColumnRegistry registry;
    CGridCore grid;
    CGridCore guide;
    std::unique_ptr<CAssessmentGrid> assess;
};

#pragma once

#include "assessment/RiskFactorGrid.h"
#include "assessment/panes/DetailsPaneDlg.h"

class CRiskGridView;
class QPushButton;

// The details pane of the risk factor columns: the analysis's risk scoring system as a matrix of
// levels for one phase. A click on a level scores the current row's hazard through the page; the
// "RSS" button shows the risk scoring system view.
class CRiskFactorPane : public CDetailsPaneDlg
{
    Q_OBJECT

public:
    static constexpr int IDC_RSS = 1177;

    // Shows the three levels of the pane's phase (-1: none for a factor).
    void SetLevels(int level1, int level2, int level3);
    CRiskFactorGrid &GetGrid() { return m_grid; }
    CRiskGridView &GetGridView() const { return *m_view; }

    // CDetailsPaneDlg
    CPaneControlTable GetControlTable() const override;
    int GetPaneGroup() const override;
    void LoadFromItem(CHazardInfo *hazard) override;

protected:
    CRiskFactorPane(
        int phase, unsigned templateId, int gridId, const QString &gridName, IDetailsPaneOwner &owner, QWidget *parent);
    void OnInitDialog() override;

private:
    const int m_gridId;
    CRiskFactorGrid m_grid;
    CRiskGridView *m_view;
    QPushButton *m_rss;
};

// The matrix before risk reduction (the initial factors).
class CPreRiskPane final : public CRiskFactorPane
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 199;
    static constexpr int IDC_GRID = 1237;

    explicit CPreRiskPane(IDetailsPaneOwner &owner, QWidget *parent = nullptr);
};

// The matrix after risk reduction (the final factors).
class CPostRiskPane final : public CRiskFactorPane
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 201;
    static constexpr int IDC_GRID = 1239;

    explicit CPostRiskPane(IDetailsPaneOwner &owner, QWidget *parent = nullptr);
};

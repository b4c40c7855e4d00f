#pragma once

#include "assessment/SafeguardGrid.h"
#include "assessment/panes/DetailsPaneDlg.h"

class CRiskGridView;
class QPushButton;

// The details pane of a Risk Level column: the risk levels of the analysis's risk scoring system, with
// the safeguards they call for where the system defines them. A click on a level sets the current
// row's risk level through the page; while the pane is disabled (a read-only risk level, a row
// without a hazard) clicks choose nothing.
class CSafeguardPane final : public CDetailsPaneDlg
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 204;
    static constexpr int IDC_GRID = 1240;
    static constexpr int IDC_RSS = 1177;

    // mode 1: the initial risk level; 0: the final risk level.
    CSafeguardPane(int mode, IDetailsPaneOwner &owner, QWidget *parent = nullptr);

    // Shows the risk level index as chosen (-1: none).
    void SetLevel(int level);
    CSafeguardGrid &GetGrid() { return m_grid; }
    CRiskGridView &GetGridView() const { return *m_view; }

    // CDetailsPaneDlg
    void EnableControls(bool enable) override;
    CPaneControlTable GetControlTable() const override;
    int GetPaneGroup() const override;
    void LoadFromItem(CHazardInfo *hazard) override;

protected:
    void OnInitDialog() override;

private:
    // The width the first column's captions need.
    int CaptionWidth() const;

    CSafeguardGrid m_grid;
    CRiskGridView *m_view;
    QPushButton *m_rss;
};

#pragma once

#include "assessment/panes/DetailsPaneDlg.h"

// The pane at the right of the details area: buttons that move the grid's current cell a row or a
// column, and the link to the risk scoring system view. Its buttons show as the setting that switches
// the navigation pane says (ShowControls).
class CNavigationPane final : public CDetailsPaneDlg
{
    Q_OBJECT

public:
    static constexpr int IDD = 633;

    explicit CNavigationPane(IDetailsPaneOwner &owner, QWidget *parent = nullptr);

    CPaneControlTable GetControlTable() const override;
    int GetPaneGroup() const override;
    // Shows no hazard.
    void LoadFromItem(CHazardInfo *hazard) override;
};

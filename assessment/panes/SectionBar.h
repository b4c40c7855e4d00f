#pragma once

#include "assessment/panes/DetailsPaneDlg.h"

class CThemeButton;

// The thin strip between the assessment grid and the details pane: its button, or a double click on
// the strip, asks the page to show or hide the details pane; the button's arrow points the way the
// pane would go.
class CSectionBar final : public CDetailsPaneDlg
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 634;
    static constexpr int IDC_TOGGLE = 1509;

    // detailsHidden: the details pane is hidden as the bar is made.
    CSectionBar(IDetailsPaneOwner &owner, bool detailsHidden, QWidget *parent = nullptr);

    CPaneControlTable GetControlTable() const override;
    int GetPaneGroup() const override { return 11; }
    void LoadFromItem(CHazardInfo *) override { }

    // The button's image for the details pane hidden (an arrow up: the pane opens) or shown.
    void SetExpanded(bool detailsHidden);
    bool IsDetailsHidden() const { return m_detailsHidden; }

Q_SIGNALS:
    // The user asked to show the details pane when hidden, or to hide it when shown.
    void DetailsPaneToggleRequested();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    CThemeButton *m_toggle;
    bool m_detailsHidden;
};

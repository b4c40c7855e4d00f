#pragma once

#include <QPersistentModelIndex>

#include "ui/HelpDialogEx.h"
#include "workspace/PairCount.h"

class CAnalysisPropertyPage;
class CQVInfo;

// The step pane of the node selected in the Identify Hazards tree: created by the node when it is
// selected, attached to the page, destroyed when another node is selected. Back and Next select the
// neighbouring node of the same tree level (after the last node of a level, the first one a level
// deeper), whether or not it is expanded. The pane also counts the task-hazard pairs it adds and shows
// the over-analysis and speeding advice as the count passes their thresholds.
class CStepPane : public CHelpDialogEx
{
    Q_OBJECT

public:
    static constexpr int IDC_BACK = 1002;
    static constexpr int IDC_NEXT = 1003;

    // Refresh selections.
    static constexpr int REFRESH_ACTIVATED = -2;
    static constexpr int REFRESH_KEEP = -1;

    CStepPane(unsigned templateId, CAnalysisPropertyPage &page, const QModelIndex &node, CQVInfo &item);
    ~CStepPane() override;

    // The item Copy and Cut take while the focus is in the pane; null for none.
    virtual CQVInfo *GetCopyItem() = 0;
    // The app-wide change notification, forwarded by the page: options reload the limits, the Hidden
    // Items switch refreshes the lists keeping the selection.
    virtual void OnAppChange(unsigned mask);
    virtual void MoveEntry(const QString &group, const QString &name, bool up) = 0;
    // The item Locate In Assessment takes while the focus is not in the tree; null for none.
    virtual CQVInfo *GetLocateItem() = 0;
    virtual void SelectEntry(const QString &name, const QString &group) = 0;
    void LoadAnalysisLimits();
    // Rebuilds the lists; select is REFRESH_ACTIVATED, REFRESH_KEEP or the entry to select.
    virtual void Refresh(int select) = 0;

    CQVInfo &GetItem() const { return m_item; }
    const SAnalysisLimits &GetLimits() const { return m_limits; }
    // The nodes Back and Next select; invalid when there is none.
    virtual QModelIndex GetBackNode() const;
    virtual QModelIndex GetNextNode() const;

    // After share pairs were added under the pane's item: shows the advice whose threshold the count
    // has just reached. The panes that add and remove items call these.
    void OnPairsAdded(int share);
    void OnPairsRemoved(int leaves);

protected:
    void OnInitDialog() override;
    // Wires the pane's Back and Next buttons (1002, 1003).
    void ConnectStepButtons();
    void UpdateStepButtons();
    void OnBack();
    void OnNext();
    CAnalysisPropertyPage &m_page;
    QPersistentModelIndex m_node;
    CQVInfo &m_item;

private:
    CPairCount m_pairs;
    SAnalysisLimits m_limits;
};

#pragma once

#include "workspace/StepPane.h"

// The pane of a tree node whose own pane comes with later work: it says so and offers Back and Next.
// The pane of a process analysis's root steps through the visible nodes, as its own pane will.
class CStandInStepPane final : public CStepPane
{
    Q_OBJECT

public:
    static constexpr unsigned IDD_SUB_PROCESS_PANE = 142;
    static constexpr unsigned IDD_TASK_USERS_PANE = 179;
    static constexpr unsigned IDD_USER_TASKS_PANE = 133;
    static constexpr unsigned IDD_HAZARDS_PANE = 134;

    CStandInStepPane(unsigned templateId, CAnalysisPropertyPage &page, const QModelIndex &node, CQVInfo &item);

    CQVInfo *GetCopyItem() override { return nullptr; }
    void MoveEntry(const QString &, const QString &, bool) override { }
    CQVInfo *GetLocateItem() override { return nullptr; }
    void SelectEntry(const QString &, const QString &) override { }
    void Refresh(int) override { }
    QModelIndex GetBackNode() const override;
    QModelIndex GetNextNode() const override;

protected:
    void OnInitDialog() override;
};

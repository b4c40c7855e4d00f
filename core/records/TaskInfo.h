#pragma once

#include "core/records/QVInfo.h"

// A task that a user performs; its children are the task's hazards. Tasks are entries of their user's
// group in the checklist's task list, in whose order they are sorted.
class CTaskInfo : public CQVInfo
{
    DECLARE_SERIAL(CTaskInfo)

public:
    CTaskInfo() = default;
    CTaskInfo(const QString &name, int state);

    void Serialize(CArchive &ar) override;
    int GetChecklistOrder(bool refresh) override;
    int GetLevel() const override { return 1; }
    // The name of the user's task group: "<user>\<checklist first name>"; empty without a parent.
    QString GetTypeLabel() const override;
    QString GetTypeName() const override;

    // Only the low byte of value is kept.
    void SetSelected(int value);
    int GetSelected() const { return m_selected; }
    // The tree image that shows the selection: 2 selected, 1 not, each +17 for a temporary entry.
    int GetTreeImage() const;

private:
    int m_selected = 0;
    int m_checklistOrder = -1;
};

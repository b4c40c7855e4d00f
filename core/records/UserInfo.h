#pragma once

#include "core/records/QVInfo.h"

// A user of the machine or process (an operator, a maintenance technician...). Its tasks are its
// children. Users are entries of the checklist's user list, in whose order they are sorted; each
// user's tasks form a group of the task list named after the user.
class CUserInfo : public CQVInfo
{
    DECLARE_SERIAL(CUserInfo)

public:
    CUserInfo() = default;
    CUserInfo(const QString &name, int state);

    void Serialize(CArchive &ar) override;
    int GetChecklistOrder(bool refresh) override;
    int GetLevel() const override { return 0; }
    QString GetTypeName() const override;

private:
    int m_checklistOrder = -1;
};

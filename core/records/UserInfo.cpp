/*
 * Connects a user record to the archive and to the active checklist. The sort order is the user's
 * position in the checklist's user list; a user not found there is added as a temporary entry with
 * a task group of its own. The position is then cached until a caller asks for a refresh.
 */
#include "core/records/UserInfo.h"

#include "core/records/ObjectVersions.h"
#include "core/services/ChecklistService.h"
#include "platform/archive/Archive.h"

using namespace Qt::Literals::StringLiterals;

IMPLEMENT_SERIAL(CUserInfo, CQVInfo, 0 | VERSIONABLE_SCHEMA);

CUserInfo::CUserInfo(const QString &name, int state)
    : CQVInfo(name, state)
{
}

void CUserInfo::Serialize(CArchive &ar)
{
    int schema = -1;
    CObjectVersions::CheckSchema(ar, RUNTIME_CLASS(CUserInfo), schema);
    if (IsLegacyLoad(ar))
        SetRememberedSchema(schema);
    else
        ar.SerializeClass(RUNTIME_CLASS(CQVInfo));
    CQVInfo::Serialize(ar);
}

int CUserInfo::GetChecklistOrder(bool refresh)
{
    if (!refresh && m_checklistOrder != -1)
        return m_checklistOrder;
    IDynamicChecklist &checklist = GetDynamicChecklist();
    const QString &name = GetName();
    int position = checklist.FindSubItem(ChecklistLists::USERS, QString(), name);
    if (position < 0) {
        // State 1 agrees with the temporary flag the entry is added with; the branch below copies
        // the same 0 or 1 from an existing entry.
        SetState(1);
        position = checklist.AddSubItem(ChecklistLists::USERS, QString(), name, true);
        // A user new to the checklist starts with the default tasks as its own group.
        const QString group = name + u'\\' + checklist.GetFirstName();
        checklist.CopyItem(ChecklistLists::TASKS, QString(), group, true);
    } else if (IsAddingWithSync()) {
        quint8 temporary = 0;
        checklist.UpdateSubItem(ChecklistLists::USERS, QString(), name, &temporary, nullptr);
        SetStateLowByte(temporary);
    }
    // A refused addition leaves -1 here, which counts as not cached, so the next call searches
    // again.
    m_checklistOrder = position;
    return position;
}

QString CUserInfo::GetTypeName() const
{
    return u"User"_s;
}

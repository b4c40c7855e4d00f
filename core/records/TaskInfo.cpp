#include "core/records/TaskInfo.h"

#include "core/records/ObjectVersions.h"
#include "core/records/QVTreeObserver.h"
#include "core/services/ChecklistService.h"
#include "platform/archive/Archive.h"

using namespace Qt::Literals::StringLiterals;

IMPLEMENT_SERIAL(CTaskInfo, CQVInfo, 1 | VERSIONABLE_SCHEMA);

namespace {
constexpr int IMAGE_TASK = 1;
constexpr int IMAGE_TASK_SELECTED = 2;
constexpr int SECOND_IMAGE_SET = 17;
} // namespace

CTaskInfo::CTaskInfo(const QString &name, int state)
    : CQVInfo(name, state)
{
}

void CTaskInfo::Serialize(CArchive &ar)
{
    int schema = -1;
    CObjectVersions::CheckSchema(ar, RUNTIME_CLASS(CTaskInfo), schema);
    if (IsLegacyLoad(ar))
        SetRememberedSchema(schema);
    else
        ar.SerializeClass(RUNTIME_CLASS(CQVInfo));
    CQVInfo::Serialize(ar);
    if (ar.IsStoring()) {
        ar << qint32(m_selected);
        return;
    }
    // The selection came with schema 1; older tasks load unselected.
    if (schema >= 1) {
        qint32 selected = 0;
        ar >> selected;
        m_selected = selected;
    }
}

int CTaskInfo::GetChecklistOrder(bool refresh)
{
    if (!refresh && m_checklistOrder != -1)
        return m_checklistOrder;
    IDynamicChecklist &checklist = GetDynamicChecklist();
    const QString group = GetTypeLabel();
    if (checklist.FindItem(ChecklistLists::TASKS, group) < 0)
        checklist.AddItem(ChecklistLists::TASKS, group, true);
    const QString &name = GetName();
    int position = checklist.FindSubItem(ChecklistLists::TASKS, group, name);
    if (position < 0) {
        SetState(1);
        position = checklist.AddSubItem(ChecklistLists::TASKS, group, name, true);
    } else if (IsAddingWithSync()) {
        quint8 temporary = 0;
        checklist.UpdateSubItem(ChecklistLists::TASKS, group, name, &temporary, nullptr);
        SetStateLowByte(temporary);
    }
    m_checklistOrder = position;
    return position;
}

QString CTaskInfo::GetTypeLabel() const
{
    if (!GetParent())
        return {};
    return GetParent()->GetName() + u'\\' + GetDynamicChecklist().GetFirstName();
}

QString CTaskInfo::GetTypeName() const
{
    return u"Task"_s;
}

void CTaskInfo::SetSelected(int value)
{
    m_selected = value & 0xFF;
    if (IsShownInTree())
        GetTree()->ItemImageChanged(*this);
}

int CTaskInfo::GetTreeImage() const
{
    return (m_selected ? IMAGE_TASK_SELECTED : IMAGE_TASK) + (GetState() ? SECOND_IMAGE_SET : 0);
}

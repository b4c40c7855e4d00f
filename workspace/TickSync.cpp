#include "workspace/TickSync.h"

#include <memory>

#include "core/records/HazardInfo.h"
#include "core/records/QVInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "library/DynamicChecklist.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_TASK_EXISTS = 230;
constexpr unsigned IDS_HAZARD_EXISTS = 158;
constexpr unsigned IDS_HIDDEN_MAKE_VISIBLE = 517;
constexpr unsigned IDS_HIDDEN_NOW_SELECTED = 543;

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

CTickSync::CTickSync(CQVInfo &root, CDynamicChecklist &checklist, CQVInfo &owner, int list)
    : m_root(root)
    , m_checklist(checklist)
    , m_owner(owner)
    , m_list(list)
{
}

QString CTickSync::TaskListOf(const CDynamicChecklist &checklist, const QString &user)
{
    return user + u'\\' + checklist.GetTaskSectionName();
}

QString CTickSync::OwnerTaskList() const
{
    return TaskListOf(m_checklist, m_owner.GetName());
}

bool CTickSync::IsTaskList() const
{
    return m_list == ChecklistLists::TASKS;
}

CQVInfo *CTickSync::FindRecord(const QString &group, const QString &name) const
{
    const CQVChildArray &children = m_owner.GetChildren();
    for (int k = 0; k < children.GetSize(); ++k) {
        CQVInfo *child = children.GetAt(k);
        if (!child || !SameName(child->GetName(), name))
            continue;
        // A user's tasks all belong to its one task list; hazards to their own categories.
        if (IsTaskList() || SameName(child->GetTypeLabel(), group))
            return child;
    }
    return nullptr;
}

int CTickSync::Flags(const QString &group, const QString &name, bool *temporary, bool *hidden) const
{
    quint8 temporaryBit = 0;
    quint8 hiddenBit = 0;
    const int found = m_checklist.GetSubItemFlags(m_list, group, name, &temporaryBit, &hiddenBit);
    if (temporary)
        *temporary = temporaryBit != 0;
    if (hidden)
        *hidden = hiddenBit != 0;
    return found;
}

bool CTickSync::IsTemporary(const QString &group, const QString &name) const
{
    bool temporary = false;
    Flags(group, name, &temporary, nullptr);
    return temporary;
}

bool CTickSync::IsHidden(const QString &group, const QString &name) const
{
    bool hidden = false;
    Flags(group, name, nullptr, &hidden);
    return hidden;
}

CQVInfo &CTickSync::Tick(const QString &group, const QString &name, bool tagged)
{
    if (CQVInfo *record = FindRecord(group, name))
        return *record;
    bool temporary = false;
    bool hidden = false;
    Flags(group, name, &temporary, &hidden);
    if (hidden) {
        GetPromptService().MessageBox(LoadResString(IDS_HIDDEN_NOW_SELECTED), PromptButtons::MB_OK);
        m_checklist.SetMarkFlag(m_list, group, name, false);
    }
    const int state = temporary ? 1 : 0;
    std::unique_ptr<CQVInfo> record;
    if (IsTaskList()) {
        auto task = std::make_unique<CTaskInfo>(name, state);
        task->SetSelected(tagged ? 1 : 0);
        record = std::move(task);
    } else {
        record = std::make_unique<CHazardInfo>(name, QString(), group, state);
    }
    return *m_owner.AddChild(std::move(record), false);
}

bool CTickSync::Untick(CQVInfo &record, bool confirm, int *leaves)
{
    if (confirm && !record.ConfirmDeselect())
        return false;
    if (leaves)
        *leaves = record.CountLeaves();
    m_owner.DeleteChild(&record);
    return true;
}

CTickSync::EAddResult CTickSync::AddEntry(const QString &group, const QString &name, bool temporary)
{
    bool hidden = false;
    if (Flags(group, name, nullptr, &hidden) < 0) {
        m_checklist.AddSubItem(m_list, group, name, temporary);
        return EAddResult::Added;
    }
    QString text = FillPrintfFields(LoadResString(IsTaskList() ? IDS_TASK_EXISTS : IDS_HAZARD_EXISTS), {name});
    if (!hidden) {
        GetPromptService().MessageBox(text, PromptButtons::MB_OK);
        return EAddResult::Exists;
    }
    text += u' ' + LoadResString(IDS_HIDDEN_MAKE_VISIBLE);
    if (GetPromptService().MessageBox(text, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
        != PromptButtons::IDYES)
        return EAddResult::Exists;
    m_checklist.SetMarkFlag(m_list, group, name, false);
    return EAddResult::Unhidden;
}

bool CTickSync::DeleteEntry(const QString &group, const QString &name, bool fromChecklist)
{
    bool temporary = false;
    Flags(group, name, &temporary, nullptr);
    // Records equal to a probe: a task of that name under any user of the owner's name, or a hazard
    // of that name and category, wherever they are in the analysis.
    if (IsTaskList()) {
        CUserInfo probeUser(m_owner.GetName(), 0);
        CQVInfo *probe = probeUser.AddChild(std::make_unique<CTaskInfo>(name, 0), false);
        m_root.RemoveEqualDescendants(*probe);
    } else {
        const CHazardInfo probe(name, QString(), group, 0);
        m_root.RemoveEqualDescendants(probe);
    }
    if (fromChecklist || temporary) {
        m_checklist.DeleteSubItem(m_list, group, name);
        return true;
    }
    m_checklist.SetMarkFlag(m_list, group, name, true);
    return false;
}

bool CTickSync::RenameEntry(const QString &group, const QString &oldName, const QString &newName, bool temporary)
{
    if (!SameName(oldName, newName) && m_checklist.FindSubItem(m_list, group, newName) >= 0) {
        const unsigned message = IsTaskList() ? IDS_TASK_EXISTS : IDS_HAZARD_EXISTS;
        GetPromptService().MessageBox(FillPrintfFields(LoadResString(message), {newName}), PromptButtons::MB_OK);
        return false;
    }
    // Checklist list numbers are the records' levels: tasks 1, hazards 2.
    m_root.SetStateOfMatchingItems(m_list, group, &oldName, newName, temporary ? 1 : 0, true);
    m_checklist.RenameSubItem(m_list, group, oldName, newName, temporary, true);
    return true;
}

QString CTickSync::DuplicateName(const QString &name, const QStringList &taken)
{
    const auto stem = [](const QString &text) {
        const qsizetype bracket = text.lastIndexOf(u'[');
        return bracket < 0 ? text : text.left(bracket);
    };
    QString candidate = stem(name) + u"[2]"_s;
    for (int number = 3; taken.contains(candidate, Qt::CaseInsensitive); ++number)
        candidate = stem(candidate) + u'[' + QString::number(number) + u']';
    return candidate;
}

#include "workspace/TickSync.h"

#include <algorithm>
#include <memory>

#include "base/LanguageText.h"
#include "core/records/HazardInfo.h"
#include "core/records/QVInfo.h"
#include "core/records/SubProcessData.h"
#include "core/records/SubProcessInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "library/DynamicChecklist.h"
#include "workspace/ItemRename.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_USER_EXISTS = 229;
constexpr unsigned IDS_TASK_EXISTS = 230;
constexpr unsigned IDS_SUB_PROCESS_EXISTS = 231;
constexpr unsigned IDS_HAZARD_EXISTS = 158;
constexpr unsigned IDS_HIDDEN_MAKE_VISIBLE = 517;
constexpr unsigned IDS_HIDDEN_NOW_SELECTED = 543;

const QString TYPE_ATTRIBUTE = u"Type"_s;
const QString DETAILS_ATTRIBUTE = u"Details"_s;

bool SameName(const QString &a, const QString &b)
{
    return SameText(a, b, Qt::CaseInsensitive);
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
    return *m_owner.AddChild(NewRecord(group, name, temporary ? 1 : 0, tagged), false);
}

std::unique_ptr<CQVInfo> CTickSync::NewRecord(const QString &group, const QString &name, int state, bool tagged) const
{
    switch (m_list) {
    case ChecklistLists::USERS:
        return std::make_unique<CUserInfo>(name, state);
    case ChecklistLists::SUB_PROCESSES:
        return std::make_unique<CSubProcessInfo>(name, state);
    case ChecklistLists::TASKS: {
        auto task = std::make_unique<CTaskInfo>(name, state);
        task->SetSelected(tagged ? 1 : 0);
        return task;
    }
    default:
        return std::make_unique<CHazardInfo>(name, QString(), group, state);
    }
}

unsigned CTickSync::ExistsMessage() const
{
    switch (m_list) {
    case ChecklistLists::USERS:
        return IDS_USER_EXISTS;
    case ChecklistLists::TASKS:
        return IDS_TASK_EXISTS;
    case ChecklistLists::SUB_PROCESSES:
        return IDS_SUB_PROCESS_EXISTS;
    default:
        return IDS_HAZARD_EXISTS;
    }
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
        const QString taskList = TaskListOf(m_checklist, name);
        if (m_list == ChecklistLists::USERS && m_checklist.FindItem(ChecklistLists::TASKS, taskList) < 0)
            m_checklist.CopyItem(ChecklistLists::TASKS, QString(), taskList, temporary);
        return EAddResult::Added;
    }
    QString text = FillPrintfFields(LoadResString(ExistsMessage()), {name});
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
    } else if (m_list != ChecklistLists::SUB_PROCESSES) {
        // Sub-processes of other analyses are no concern of this one's checklist entry.
        m_root.RemoveEqualDescendants(*NewRecord(group, name, 0, false));
    }
    if (fromChecklist || temporary) {
        m_checklist.DeleteSubItem(m_list, group, name);
        if (m_list == ChecklistLists::USERS)
            m_checklist.DeleteItem(ChecklistLists::TASKS, TaskListOf(m_checklist, name));
        return true;
    }
    m_checklist.SetMarkFlag(m_list, group, name, true);
    return false;
}

bool CTickSync::RenameEntry(const QString &group, const QString &oldName, const QString &newName, bool temporary)
{
    if (m_checklist.IsSubItemRenameClash(m_list, group, oldName, newName)) {
        GetPromptService().MessageBox(
            FillPrintfFields(LoadResString(ExistsMessage()), {newName}), PromptButtons::MB_OK);
        return false;
    }
    // Checklist list numbers are the records' levels: users 0, tasks 1, hazards 2, sub-processes 3.
    m_root.SetStateOfMatchingItems(m_list, group, &oldName, newName, temporary ? 1 : 0, true);
    if (IsEntryRenameNoChange(m_checklist, m_list, group, oldName, newName, temporary))
        return true;
    const bool users = m_list == ChecklistLists::USERS;
    // The page rebuilds its tree on a told change; a renamed user has renamed its records already.
    m_checklist.RenameSubItem(m_list, group, oldName, newName, temporary, !users);
    if (users) {
        m_checklist.RenameItem(
            ChecklistLists::TASKS, TaskListOf(m_checklist, oldName), TaskListOf(m_checklist, newName), temporary);
    }
    return true;
}

int CTickSync::SubProcessType(const QString &name) const
{
    QString text;
    m_checklist.GetSubItemAttribute(ChecklistLists::SUB_PROCESSES, QString(), name, TYPE_ATTRIBUTE, text);
    return ParseSubProcessType(text);
}

QString CTickSync::SubProcessDetails(const QString &name) const
{
    QString text;
    m_checklist.GetSubItemAttribute(ChecklistLists::SUB_PROCESSES, QString(), name, DETAILS_ATTRIBUTE, text);
    return text;
}

void CTickSync::SetSubProcessAttributes(const QString &name, int type, const QString &details)
{
    const int list = ChecklistLists::SUB_PROCESSES;
    if (details.isEmpty())
        m_checklist.RemoveSubItemAttribute(list, QString(), name, DETAILS_ATTRIBUTE, true);
    else
        m_checklist.SetSubItemAttribute(list, QString(), name, DETAILS_ATTRIBUTE, details);
    if (type == 0)
        m_checklist.RemoveSubItemAttribute(list, QString(), name, TYPE_ATTRIBUTE, true);
    else
        m_checklist.SetSubItemAttribute(list, QString(), name, TYPE_ATTRIBUTE, QString::number(type));
}

QString CTickSync::DuplicateName(const QString &name, const QStringList &taken)
{
    const auto stem = [](const QString &text) {
        const qsizetype bracket = text.lastIndexOf(u'[');
        return bracket < 0 ? text : text.left(bracket);
    };
    // Taken as the checklist tells names apart, or the new entry would be refused as existing.
    const auto isTaken = [&taken](const QString &candidate) {
        return std::any_of(
            taken.cbegin(), taken.cend(), [&candidate](const QString &t) { return SameName(t, candidate); });
    };
    QString candidate = stem(name) + u"[2]"_s;
    for (int number = 3; isTaken(candidate); ++number)
        candidate = stem(candidate) + u'[' + QString::number(number) + u']';
    return candidate;
}

void CTickSync::MoveEntry(const QString &group, const QString &name, const QString &neighbour)
{
    m_checklist.MoveSubItemPast(m_list, group, name, neighbour);
}

void CTickSync::MoveCategory(const QString &name, const QString &neighbour)
{
    m_checklist.MoveItemPast(ChecklistLists::HAZARDS, name, neighbour);
}
